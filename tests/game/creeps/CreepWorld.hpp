#pragma once
// A raid on a small base with the shipped creep templates and tables, on the headless clock.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Renderer.hpp"
#include "game/battle/HealthSub.hpp"
#include "game/creeps/CreepRules.hpp"
#include "game/creeps/Enemy.hpp"
#include "game/data/Tile.hpp"
#include "tests/game/battle/LevelWorld.hpp"

namespace creep_fixture {

// A raid on a base of the given theme: a floor, the start at (3, 2) and the given extra tiles.
class CreepWorld : public level_fixture::LevelWorld {
 protected:
  void SetUp() override {
    LevelWorld::SetUp();
    game::Master::typeMap = 0;
    db().userOtherData.typeMap = 0;
    db().userOtherData.LevelPlayer = 3;
    Toughen();
  }
  // The mecha outlives any creep fire in these tests.
  void Toughen() { db().characterManager.listCharacterTeam[0].CurrentHealth = 1e6f; }
  float MechaHealth() { return db().characterManager.listCharacterTeam[0].CurrentHealth; }
  // What hits of that damage take off the mecha's whole health: each loss is rounded up.
  static float Lost(int hits, float damage) { return static_cast<float>(hits) * std::ceil(damage); }

  void Base(std::vector<game::Tile> extra, int theme = 0) {
    std::vector<game::Tile> tiles{{1, 0, 0, 3, 2}, {2, 0, 0, 35, 2}};
    for (int x = 1; x < 39; ++x) tiles.push_back({3, 0, 0, x, 1});
    tiles.insert(tiles.end(), extra.begin(), extra.end());
    db().mapInformationFinding.ListTiles = tiles;
    db().userOtherData.typeMap = theme;
  }

  game::Enemy* Creep(std::size_t index) {
    auto& list = battle()->listEnemyScript;
    return index < list.size() ? list[index].Get() : nullptr;
  }
  template <typename Kind>
  Kind* CreepAs(std::size_t index) {
    return dynamic_cast<Kind*>(Creep(index));
  }
  const game::EnemyData& RowOf(int kind) { return *game::CreepRules::EnemyDataOfKind(db(), kind); }

  // The label a hit left at the creep, or "" when none shows there.
  std::string LabelAt(const game::Enemy& creep) {
    std::vector<game::HealthSub*> labels;
    world.engine().FindObjectsOfType(labels);
    for (auto* label : labels)
      if (label->transform().position() == creep.transform().position()) return label->txtHealth->label;
    return "";
  }

  // Pooled objects of the tag that are shown.
  std::vector<GameObject*> Shown(const std::string& tag) {
    std::vector<GameObject*> out;
    for (GameObject* root : world.engine().roots())
      for (Transform* child : root->transform().children())
        if (child->gameObject().activeInHierarchy() && child->gameObject().CompareTag(tag))
          out.push_back(&child->gameObject());
    return out;
  }
};

}  // namespace creep_fixture

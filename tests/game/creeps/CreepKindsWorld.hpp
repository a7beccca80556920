#pragma once
// A raid on a small base: a floor along y = 1, the start at (3, 2), the end far right, and the
// creeps a test places; the mecha outlives any creep unless a test says otherwise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Renderer.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/battle/DropItem.hpp"
#include "game/battle/HealthSub.hpp"
#include "game/creeps/CreepRules.hpp"
#include "game/creeps/Enemy.hpp"
#include "game/data/Tile.hpp"
#include "tests/game/battle/LevelWorld.hpp"

namespace creep_kinds {

class CreepKindsWorld : public level_fixture::LevelWorld {
 protected:
  static constexpr float kFloor = 1.5f;  // where feet stand on the floor

  void SetUp() override {
    LevelWorld::SetUp();
    game::Master::typeMap = 0;
    db().userOtherData.typeMap = 0;
    db().userOtherData.LevelPlayer = 3;
    db().characterManager.listCharacterTeam[0].CurrentHealth = kHealth;
  }

  // Builds the base with the extra tiles and starts the battle.
  void Start(std::vector<game::Tile> extra, int theme = 0) {
    std::vector<game::Tile> tiles{{1, 0, 0, 3, 2}, {2, 0, 0, 37, 2}};
    for (int x = 1; x < 39; ++x) tiles.push_back({3, 0, 0, x, 1});
    tiles.insert(tiles.end(), extra.begin(), extra.end());
    db().mapInformationFinding.ListTiles = tiles;
    db().userOtherData.typeMap = theme;
    StartBattle();
  }

  template <typename Kind = game::Enemy>
  Kind* Creep(std::size_t index) {
    auto& list = battle()->listEnemyScript;
    return index < list.size() ? dynamic_cast<Kind*>(list[index].Get()) : nullptr;
  }
  const game::EnemyData& Row(int kind) { return *game::CreepRules::EnemyDataOfKind(db(), kind); }

  float MechaHealth() { return db().characterManager.listCharacterTeam[0].CurrentHealth; }
  // Puts the mecha's feet at x on the floor (or at the given height), standing still.
  void PlaceMecha(float x, float y = kFloor) {
    mecha()->transform().SetPosition({x, y});
    mecha()->velocity = {};
  }
  float X(const game::Enemy& creep) { return creep.transform().position().x; }

  // A stand-in for one of the mecha's attack colliders (or anything else) touching a creep.
  GameObject& Touching(int layer, const std::string& tag) {
    GameObject& object = world.engine().CreateGameObject("Touch");
    object.SetLayer(layer);
    object.SetTag(tag);
    object.AddComponent<BoxCollider2D>().SetTrigger(true);
    return object;
  }

  // The text of a damage number shown at the creep, "" when none.
  std::string LabelAt(const game::Enemy& creep) {
    std::vector<game::HealthSub*> labels;
    world.engine().FindObjectsOfType(labels);
    for (auto* label : labels)
      if (label->gameObject().activeInHierarchy() && label->transform().position() == creep.transform().position())
        return label->txtHealth->label;
    return "";
  }

  static constexpr float kHealth = 1e6f;
};

}  // namespace creep_kinds

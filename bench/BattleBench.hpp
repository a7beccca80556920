#pragma once
// The battle scene as the benchmarks drive it: the game's systems and scenes, with the data hub
// that a first visit to the battle brings. A benchmark sets up the battle's level, starts it,
// and then measures whole frames of the engine (routines, tweens, animation, physics).
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "app/wiring/GameApp.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Resources.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/creeps/Enemy.hpp"
#include "game/data/CampaignMapInformation.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/scenes/SceneRegistry.hpp"

namespace bench_battle {

inline constexpr int kCampaignLevels = 36;
inline constexpr int kLevelsPerWorld = 9;

// The campaign level with the most creeps, and how many it has.
inline std::pair<int, int> LargestCampaignLevel(const game::DatabaseManager& db) {
  auto isCreep = [&db](int kind) {
    return kind >= 0 && static_cast<std::size_t>(kind) < db.upGradeObjects.size() &&
           db.upGradeObjects[static_cast<std::size_t>(kind)].IsEnemy;
  };
  std::pair<int, int> best{0, -1};
  for (int n = 0; n < kCampaignLevels; ++n) {
    const std::optional<std::string> text = Resources::LoadText("Data/Campaigns/" + std::to_string(n));
    game::CampaignMapInformation level;
    if (!text || !game::FromXml(*text, level)) continue;
    int creeps = 0;
    for (const game::Tile& tile : level.ListTiles) creeps += isCreep(tile.typeTile) ? 1 : 0;
    if (creeps > best.second) best = {n, creeps};
  }
  return best;
}

class BattleBench {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr float kStep = 0.02f;
  static constexpr int kMaxStartFrames = 600;

  BattleBench() {
    InstallSystems(engine_);
    physics_ = engine_.GetSystem<PhysicsWorld>();
    SceneRegistry::RegisterAll(engine_);
    // The data hub comes with the scene; a first load brings it and its tables.
    engine_.LoadScene(SceneRegistry::kCampain);
    engine_.Tick(kFrame);
  }

  // prepare sets up the level to build (battle mode and map record) and returns its creep count;
  // the battle then runs until every one of them is armed.
  explicit BattleBench(const std::function<int(game::DatabaseManager&)>& prepare) : BattleBench() {
    creeps_ = prepare(db());
    Start([this] { return Ready(); });
  }

  game::DatabaseManager& db() { return *game::Master::DataBase.Get(); }
  Engine& engine() { return engine_; }

  // Loads the battle again, as the caller has set it up, and runs frames until ready holds.
  template <typename Ready>
  void Start(Ready&& ready) {
    engine_.LoadScene(SceneRegistry::kCampain);
    for (int frame = 0; frame < kMaxStartFrames && !ready(); ++frame) engine_.Tick(kFrame);
  }
  // Whole frames, for the camera to settle and report what it sees.
  void Frames(int count) {
    for (int frame = 0; frame < count; ++frame) engine_.Tick(kFrame);
  }

  // Every creep armed and the mecha on the field.
  bool Ready() const {
    return Every([](const game::Enemy& creep) { return creep.isArmed(); });
  }
  // Ready, and no creep in the middle of an attack.
  bool Idle() const {
    return Every([](const game::Enemy& creep) { return creep.isCanAttack; });
  }

  // The mecha hovers above the level, where every creep keeps looking for it without finding
  // it: the detection of each creep runs each step while no attack starts.
  void LiftMecha() {
    game::PlayerController* mecha = game::GameManagers::THIS->player.Get();
    mecha->transform().SetPosition({mecha->transform().position().x, 60});
  }

  // One frame of the whole engine, as the game runs it.
  void Step() { engine_.Tick(kFrame); }

  int creeps() const { return creeps_; }

 private:
  template <typename Test>
  bool Every(Test&& test) const {
    const game::GameManagers* battle = game::GameManagers::THIS;
    if (!battle || !battle->isPlayerSpawn || !battle->player.Get()) return false;
    if (static_cast<int>(battle->listEnemyScript.size()) != creeps_) return false;
    for (const Handle<game::Enemy>& creep : battle->listEnemyScript)
      if (!creep || !test(*creep.Get())) return false;
    return true;
  }

  Engine engine_;
  PhysicsWorld* physics_ = nullptr;
  int creeps_ = 0;
};

}  // namespace bench_battle

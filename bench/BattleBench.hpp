#pragma once
// The battle scene as the game runs it, stepped physics step by physics step for the creep
// benchmarks: the data hub is loaded first, then the level the benchmark prepares is built and
// played until every creep is armed and the mecha is on the field.
#include <functional>

#include "app/wiring/GameApp.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/creeps/Enemy.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/scenes/SceneRegistry.hpp"

namespace bench_battle {

class BattleBench {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr float kStep = 0.02f;

  // prepare sets up the level to build (battle mode and map record) and returns its creep count.
  explicit BattleBench(const std::function<int(game::DatabaseManager&)>& prepare) {
    InstallSystems(engine_);
    physics_ = engine_.GetSystem<PhysicsWorld>();
    SceneRegistry::RegisterAll(engine_);
    // The data hub comes with the scene; a first load brings it and its tables.
    engine_.LoadScene(SceneRegistry::kCampain);
    engine_.Tick(kFrame);
    creeps_ = prepare(*game::Master::DataBase.Get());
    engine_.LoadScene(SceneRegistry::kCampain);
    for (int frame = 0; frame < 600 && !Ready(); ++frame) engine_.Tick(kFrame);
  }

  // Every creep armed and the mecha on the field.
  bool Ready() const {
    const game::GameManagers* battle = game::GameManagers::THIS;
    if (!battle || !battle->isPlayerSpawn || !battle->player.Get()) return false;
    if (static_cast<int>(battle->listEnemyScript.size()) != creeps_) return false;
    for (const Handle<game::Enemy>& creep : battle->listEnemyScript)
      if (!creep || !creep->isCanAttack) return false;
    return true;
  }

  // The mecha hovers above the level, where every creep keeps looking for it without finding
  // it: the detection of each creep runs each step while no attack starts.
  void LiftMecha() {
    game::PlayerController* mecha = game::GameManagers::THIS->player.Get();
    mecha->transform().SetPosition({mecha->transform().position().x, 60});
  }

  void Step() {
    game::GameManagers::THIS->FixedUpdate();
    physics_->FixedStep(kStep);
  }

  // Frames of the whole loop, for the camera to settle and report what it sees.
  void Tick(int frames) {
    for (int frame = 0; frame < frames; ++frame) engine_.Tick(kFrame);
  }

  int creeps() const { return creeps_; }

 private:
  Engine engine_;
  PhysicsWorld* physics_ = nullptr;
  int creeps_ = 0;
};

}  // namespace bench_battle

#pragma once
// The battle scene as the benchmarks drive it: the game's systems and scenes, with the data hub
// that a first visit to the battle brings. A benchmark sets up the battle's level, starts it,
// and then measures single physics steps (the battle manager's step and the physics step).
#include "app/wiring/GameApp.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/scenes/SceneRegistry.hpp"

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

  game::DatabaseManager& db() { return *game::Master::DataBase.Get(); }
  Engine& engine() { return engine_; }

  // Loads the battle again, as the caller has set it up, and runs frames until ready holds.
  template <typename Ready>
  void Start(Ready&& ready) {
    engine_.LoadScene(SceneRegistry::kCampain);
    for (int frame = 0; frame < kMaxStartFrames && !ready(); ++frame) engine_.Tick(kFrame);
  }
  void Frames(int count) {
    for (int frame = 0; frame < count; ++frame) engine_.Tick(kFrame);
  }
  void Step() {
    game::GameManagers::THIS->FixedUpdate();
    physics_->FixedStep(kStep);
  }

 private:
  Engine engine_;
  PhysicsWorld* physics_ = nullptr;
};

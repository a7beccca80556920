#pragma once
// The boss benchmarks' start: "Campain" as the player's test fight against his own boss,
// stored at level 5.
#include "app/wiring/GameApp.hpp"
#include "engine/core/Engine.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/scenes/SceneRegistry.hpp"

namespace boss_bench {

inline constexpr float kFrame = 1.0f / 60.0f;

inline void LoadBossTest(Engine& engine, int boss) {
  InstallSystems(engine);
  SceneRegistry::RegisterAll(engine);
  engine.LoadScene(SceneRegistry::kCampain);
  engine.Tick(kFrame);
  game::Master::typeMap = game::GameManagers::kModeBossTest;
  game::Master::typeBoss = boss;
  game::Master::DataBase.Get()->userData.isUnlockBoss.assign(7, 4);
  engine.LoadScene(SceneRegistry::kCampain);
}

}  // namespace boss_bench

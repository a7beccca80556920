#pragma once
// The battle scene as the game runs it from the command line, for the creep benchmarks.
#include <cstddef>

#include "app/wiring/GameApp.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/creeps/Enemy.hpp"
#include "game/scenes/SceneRegistry.hpp"

namespace battle_bench {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr float kStep = 0.02f;

// Installs the systems and the scenes and loads "Campain" once: the data hub, its tables and a
// default team come with that first load. Returns the physics world.
inline PhysicsWorld* Boot(Engine& engine) {
  InstallSystems(engine);
  SceneRegistry::RegisterAll(engine);
  engine.LoadScene(SceneRegistry::kCampain);
  engine.Tick(kFrame);
  return engine.GetSystem<PhysicsWorld>();
}

// The mecha on the field and that many creeps registered, every one armed.
inline bool Armed(std::size_t creeps) {
  const game::GameManagers* battle = game::GameManagers::THIS;
  if (!battle || !battle->isPlayerSpawn || !battle->player.Get()) return false;
  if (battle->listEnemyScript.size() != creeps) return false;
  for (const Handle<game::Enemy>& creep : battle->listEnemyScript)
    if (!creep || !creep->isCanAttack) return false;
  return true;
}

// One physics step as the battle runs it: every creep's detection, then the physics.
inline void Step(PhysicsWorld& physics) {
  game::GameManagers::THIS->FixedUpdate();
  physics.FixedStep(kStep);
}

}  // namespace battle_bench

/*
 * Sets up the bosses' share of the battle scene: templates in one call, then the sound player and
 * the boss objects in another. Build creates the sound manager first, makes room in the battle's
 * boss list, and hands the HUD canvas to each arena so that it can attach its health bar. Every
 * arena returns its boss object, which is stored under its boss index.
 */
#include "game/bosses/BossScene.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/bosses/BossRules.hpp"
#include "game/bosses/SoundBossManager.hpp"
#include "game/bosses/fire_bringer/FireBringerArena.hpp"
#include "game/bosses/dra_exa/DraExaArena.hpp"
#include "game/bosses/chilling_walrus/ChillingWalrusArena.hpp"
#include "game/bosses/ocean_man/OceanManArena.hpp"
#include "game/bosses/boss_room/BossRoomArena.hpp"
#include "game/bosses/steel_storm/SteelStormArena.hpp"
#include "game/bosses/swarm_queen/SwarmQueenArena.hpp"

namespace game::BossScene {

namespace {
constexpr const char* kHudCanvas = "BattleCanvas";
}

void RegisterTemplates(Engine& engine) {
  SteelStormArena::RegisterTemplates(engine);
  FireBringerArena::RegisterTemplates(engine);
  DraExaArena::RegisterTemplates(engine);
  SwarmQueenArena::RegisterTemplates(engine);
  ChillingWalrusArena::RegisterTemplates(engine);
  OceanManArena::RegisterTemplates(engine);
  BossRoomArena::RegisterTemplates(engine);
}

void Build(Engine& engine, GameManagers& battle) {
  GameObject& sounds = engine.CreateGameObject("SoundBossManager");
  auto& manager = sounds.AddComponent<SoundBossManager>();
  // The sources all sit on the one sound object, and the manager's list keeps them in creation
  // order.
  for (int i = 0; i < kBossAudioSources; ++i)
    manager.listAudioSources.emplace_back(&sounds.AddComponent<AudioSource>());

  // The list only ever grows here, so a longer one set up beforehand keeps its extra slots.
  if (battle.objBoss.size() < static_cast<std::size_t>(BossRules::kBossCount))
    battle.objBoss.resize(BossRules::kBossCount);
  GameObject* hud = engine.Find(kHudCanvas);
  // Without the canvas no arena is built and the slots keep what they held, so code that reads
  // objBoss must expect empty ones.
  if (!hud) {
    Log::Error("bosses: no \"", kHudCanvas, "\" for the boss bars; the bosses are left out");
    return;
  }
  // The slot number is the boss index used for levels and data, not the build order; a changed
  // slot would pair a boss with another one's index.
  battle.objBoss[0] = &SteelStormArena::Build(engine, hud->transform());
  battle.objBoss[2] = &FireBringerArena::Build(engine, hud->transform());
  battle.objBoss[6] = &DraExaArena::Build(engine, hud->transform());
  battle.objBoss[3] = &SwarmQueenArena::Build(engine, hud->transform());
  battle.objBoss[1] = &ChillingWalrusArena::Build(engine, hud->transform());
  battle.objBoss[5] = &OceanManArena::Build(engine, hud->transform());
  battle.objBoss[4] = &BossRoomArena::Build(engine, hud->transform());
}

}  // namespace game::BossScene

#pragma once

class Engine;

namespace game {

class GameManagers;

// The bosses' part of the battle scene: the shared boss sound player and one boss object per
// boss index in GameManagers::objBoss (a fight not built yet leaves its slot empty).
namespace BossScene {

inline constexpr int kBossAudioSources = 4;

void RegisterTemplates(Engine& engine);
// After the HUD canvas "BattleCanvas" exists.
void Build(Engine& engine, GameManagers& battle);

}  // namespace BossScene

}  // namespace game

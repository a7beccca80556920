#pragma once
#include <string>

class Engine;

namespace game {

class LoadMapComplete;

// Templates the level builder makes its tiles from: the start and end points, the 32 platform
// pieces of each theme, and the creeps and traps that exist, by kind.
namespace LevelTemplates {

inline constexpr const char* kPointAppear = "PointAppear";
inline constexpr const char* kPointEnd = "PointEnd";
inline constexpr const char* kEndTag = "End";
inline constexpr const char* kSpawnTag = "Spawn";
inline constexpr int kThemes = 5;
inline constexpr int kBosses = 7;

// "PlatformMoon7" and so on.
std::string PlatformPieceName(int theme, int piece);
// The music of a boss fight, by boss index.
std::string BossMusic(int boss);
void RegisterAll(Engine& engine);
// Gives the builder its template lists (every theme's block and platform lists).
void Fill(LoadMapComplete& builder);

}  // namespace LevelTemplates

}  // namespace game

#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/data/CampaignMapInformation.hpp"
#include "game/data/Tile.hpp"

class GameObject;

namespace game {

class DatabaseManager;
struct PlatformNeighbours;

// Builds the playable level at the start of "Campain": a campaign level from its resource, the
// player's own base for a verification run or the opponent's base for a raid. Each tile is made
// from its theme's template (platform pieces chosen by their neighbours), each creep and trap is
// handed its tile, and the creeps are registered with the battle manager. A boss test builds
// nothing and only starts the boss's music.
class LoadMapComplete : public Behaviour {
 public:
  static constexpr int kBaseWidth = 40;
  static constexpr int kBaseHeight = 20;
  static constexpr int kCampaignWorlds = 4;
  static constexpr float kCameraTopMargin = 0.5f;    // below the level's height
  static constexpr float kCameraRightMargin = 4;     // beyond the level's width
  static constexpr const char* kSetLevelEnemy = "SetLevelEnemy";

  // Grid size; a campaign level sets its own.
  int Witdh = kBaseWidth;
  int Height = kBaseHeight;
  // 3 where a platform tile is anchored, else 0; [column][row].
  std::vector<std::vector<int>> levelInt;
  std::vector<Tile> tiles;
  CampaignMapInformation mapInfor;
  int typeMap = 0;  // theme of the level being built

  // Scene data.
  Handle<GameObject> parrent;
  std::vector<Handle<GameObject>> parrentObjects;  // one per theme
  // Templates of kinds 0 to 33 by theme (tileSpace for space bases), "" where a kind has none.
  std::vector<std::string> tileMoon, tileFrezee, tilesFire, tileJungle, tileSpace;
  std::vector<std::string> specialTile;  // kinds 34 and above, by kind minus 34, every theme
  // The 32 platform pieces of each theme.
  std::vector<std::string> tilePlatformMoon, tilePlatformFrezee, tilePlatformLarvar, tilePlatformJungle,
      tilePlatformSpace;
  std::vector<AudioClip> themeMusics;  // by theme
  std::vector<AudioClip> bossAudios;   // by boss index
  std::vector<Handle<GameObject>> objTopLeft, objTopRight, objBottomRight;  // by campaign world

  // What the last build made (tests and the scene read it).
  std::vector<Handle<GameObject>> builtObjects;
  bool isBuilt = false;

  void Start() override;

  // Keeps the tiles that can be built on the grid; false, and the battle is left, when no start
  // point remains.
  bool CheckTiles(const DatabaseManager& db, const std::string& source);
  // Builds 'tiles' on the current grid with the theme in typeMap; campaign levels take their kinds'
  // templates by world, bases by theme.
  void BuildLevel(bool campaign);

 private:
  void LoadCampaign(DatabaseManager& db);
  void LoadBase(DatabaseManager& db, bool own);
  void MakeGrid();
  bool IsPlatform(int x, int y) const;
  PlatformNeighbours NeighboursOf(int x, int y) const;
  void BuildPlatform(const Tile& tile);
  void BuildBlock(const Tile& tile, bool campaign);
  const std::vector<std::string>* BlockList(int kind, bool campaign) const;
  const std::vector<std::string>& PlatformList() const;
  GameObject* Make(const std::string& templateName, const Tile& tile, float rotation);
  void PlayMusic(const std::vector<AudioClip>& clips, int index);
  // No start point: the battle cannot begin, so it is left at once.
  void EndWithoutStart(const std::string& source);
  Routine LeaveBattle();
};

}  // namespace game

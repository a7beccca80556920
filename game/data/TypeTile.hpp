#pragma once

namespace game {

// Placeable kinds: the kind of every tile of a base or campaign level, and the row of the catalogue of
// placeable kinds. Tiles store the number as a plain int.
enum class TypeTile : int {
  None = 0,
  PointAppear = 1,
  PointEnd = 2,
  Block = 3,
  Laser1 = 4,
  Laser2 = 5,
  SwingBlade1 = 6,
  SwingBlade2 = 7,
  BrokenPlatform = 8,
  MovingLeftRight = 9,
  MovingTopDown = 10,
  FanCreep1 = 11,
  FanCreep2 = 12,
  AnchorMan1 = 13,
  AnchorMan2 = 14,
  Araneae = 15,
  Catcher = 16,
  Spike1 = 17,
  Spike2 = 18,
  Mine1 = 19,
  Mine2 = 20,
  Springs = 21,
  GroundTurret1 = 22,
  GroundTurret2 = 23,
  GroundTurret3 = 24,
  MineWheel1 = 25,
  MineWheel2 = 26,
  ShieldBorg1 = 27,
  ShiledBorg2 = 28,
  ShiledBorg3 = 29,
  Drone1 = 30,
  Drone2 = 31,
  Atelerax = 32,
  HappyFeet = 33,
  OffensiveMinionMoon = 34,
  OffensiveMinionVolcano = 35,
  OffensiveMinionFreezing = 36,
  OffensiveMinionForest = 37,
  DefenderMoon = 38,
  DefenderVolcano = 39,
  DefenderFreezing = 40,
  DefenderForest = 41,
};

inline constexpr int kTypeTileCount = 42;

}  // namespace game

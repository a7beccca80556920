#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/data/Tile.hpp"

class Text;

namespace game {

struct MapInformation;

// The editor's palette: what the player owns and has not placed, kept in the own base record
// (platform blocks in numberPlatform, the other kinds in currentObjectCount).
class CanvasDrawTile : public Behaviour {
 public:
  static inline CanvasDrawTile* THIS = nullptr;
  static constexpr int kPlatformEntry = 3;

  Handle<Text> txtNumberPlatform;  // "x{0}"

  // Whether a platform block is left to draw.
  static bool CheckIsHavePlatform();
  // Takes one platform block (index 3); the last one ends draw mode.
  static void SubTile(int index);
  // Gives back what leaves the map: a block to the platform count, another kind to its owned
  // entry of the same level (a new entry at the end when there is none). Start and end points stay.
  static void AddTile(const Tile& tile);

  void ShowNumberPlatform();

  void Awake() override;
  void OnDestroy() override;

 private:
  static MapInformation* Record();
};

}  // namespace game

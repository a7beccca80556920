#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/data/Tile.hpp"

class CanvasGroup;
class GameObject;
class Text;
class Toggle;

namespace game {

struct MapInformation;

// The editor's palette: what the player owns and has not placed, kept in the own base record
// (platform blocks in numberPlatform, the other kinds in currentObjectCount). A platform tab
// with the draw and erase toggles, and object tabs with one item per owned entry: item i shows
// entry i. It holds no copy of the counts; every change goes to the record at once.
class CanvasDrawTile : public Behaviour {
 public:
  static inline CanvasDrawTile* THIS = nullptr;
  static constexpr int kPlatformEntry = 3;
  static constexpr int kPlatformTab = 0;
  static constexpr int kFirstObjectTab = 1;
  static constexpr int kDrawToggle = 0;
  static constexpr int kEraseToggle = 1;
  // Kinds above this (the minions and defenders) are listed apart.
  static constexpr int kLastNormalKind = 33;

  std::vector<Handle<GameObject>> listItemTiles;
  // The item's children in order: the kind's picture, its movement class, "x{0}" the count,
  // the level badge with its text "Lv.{0}".
  std::string itemTemplate;
  Handle<GameObject> parrentNormalEnemy, parrentSpecialEnemy;
  std::vector<Handle<CanvasGroup>> cgScrollView;  // by tab; tab 0 is the platform tab
  std::vector<Handle<Toggle>> toggleGroupTab;
  std::vector<Handle<Toggle>> toggleGroupObject;  // draw, erase
  Handle<Text> txtNumberPlatform;                 // "x{0}"
  int tabClicked = -1;
  int currentDrawBlockTutorial = 0;

  // Whether a platform block is left to draw.
  static bool CheckIsHavePlatform();
  // Takes one: on an object tab from owned entry index (its item goes with the last one), on the
  // platform tab a block (index 3); the last block shows the first object tab, ending draw mode.
  static void SubTile(int index);
  // Gives back what leaves the map: a block to the platform count, another kind to its owned
  // entry of the same level (a new entry and item at the end when there is none). Start and end
  // points stay.
  static void AddTile(const Tile& tile);

  void LoadMap();
  void InitView();
  void ToggleTabClicked(int tab);
  // Makes all items again from the owned list.
  void ClearMap();
  // A press on an item: chooses the entry it shows for a drag out of the palette.
  void PressItem(GameObject& item);
  void ShowNumberPlatform();
  // The item that shows owned entry index, or null.
  GameObject* ItemAt(int index) const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static MapInformation* Record();
  void ToggleObjectClicked(int toggle);
  void CreateItem(int index);
  void ShowCount(int index);
  void RemoveItem(int index);
  // Items stand in a row in their container, in the order of the owned list.
  void LayOutItems();
};

}  // namespace game

// The editor scene "EditMap" on the headless clock, opened on a small stored base.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/wiring/GameApp.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/data/TypeTile.hpp"
#include "game/editor/CanvasDrawTile.hpp"
#include "game/editor/LevelEditor.hpp"
#include "game/frame/Master.hpp"
#include "game/scenes/SceneRegistry.hpp"
#include "tests/support/TestWorld.hpp"
#include "tests/support/UiDriver.hpp"

namespace editor_test {

using game::LevelEditor;
using game::MapInformation;
using game::Tile;
using game::TypeTile;

constexpr int K(TypeTile kind) {
  return static_cast<int>(kind);
}

// Start and end points, a row of blocks at y 3 from x 10 to 14 with a mine on the block at 12.
inline MapInformation StoredBase() {
  MapInformation map;
  map.Width = 40;
  map.Height = 20;
  map.ListTiles = {{K(TypeTile::PointAppear), 0, 0, 2, 1}, {K(TypeTile::PointEnd), 0, 0, 37, 2}};
  for (int x = 10; x <= 14; ++x) map.ListTiles.push_back({K(TypeTile::Block), 0, 0, x, 3});
  map.ListTiles.push_back({K(TypeTile::Mine1), 1, 0, 12, 4});
  map.ListTiles.push_back({K(TypeTile::Spike1), 1, 2, 14, 2});
  map.numberPlatform = 5;
  map.currentStons = 10;
  map.upgradeGolds = 100;
  map.upgradeGems = 3;
  return map;
}

class EditorScene : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallSystems(world.engine());
    SceneRegistry::RegisterAll(world.engine());
    world.LoadScene("Login");
    world.Step();
    ASSERT_NE(game::Master::DataBase.Get(), nullptr);
    game::Master::stackCanvasGroup.clear();
    game::Master::typeMap = 1;
    db().userData.StonsMap = 100;
    db().userData.Coins = 2000;
    db().userData.Gems = 50;
    db().mapInformation = StoredBase();
    Log::SetCapture(true);
    Log::ClearCaptured();
  }
  void TearDown() override { Log::SetCapture(false); }

  game::DatabaseManager& db() { return *game::Master::DataBase.Get(); }
  LevelEditor& editor() { return *LevelEditor::instance; }

  void Open() {
    game::Master::stackCanvasGroup.clear();
    world.LoadScene(SceneRegistry::kEditMap);
    world.Step();
    ASSERT_NE(LevelEditor::instance, nullptr);
  }
  std::string TextOf(const char* path) {
    GameObject* object = world.Find(path);
    return object && object->GetComponent<Text>() ? object->GetComponent<Text>()->text : "<none>";
  }
  static Vector2 Screen(int x, int y) {
    return Camera::main()->WorldToScreen({static_cast<float>(x), static_cast<float>(y)});
  }
  int Cell(int x, int y) { return editor().level.At({x, y}); }
  // A finger put down on one cell and moved over the others, a frame per cell.
  void Stroke(const std::vector<game::GridCell>& cells) {
    EventSystem& events = EventSystem::Ensure(world.engine());
    events.PointerDown(0, Screen(cells.front().x, cells.front().y));
    world.Step();
    for (std::size_t i = 1; i < cells.size(); ++i) {
      events.PointerMove(0, Screen(cells[i].x, cells[i].y));
      world.Step();
    }
    events.PointerUp(0, Screen(cells.back().x, cells.back().y));
    world.Step();
  }
  // Down on a cell, a small move that stays on it, up.
  void Rub(int x, int y) {
    UiDriver::Drag(world, Screen(x, y), Screen(x, y) + Vector2{6, 0}, 2);
  }
  game::CanvasDrawTile& palette() { return *game::CanvasDrawTile::THIS; }
  std::vector<game::ElementOption>& owned() { return db().mapInformation.currentObjectCount; }
  // Presses palette item i and drags it out onto the cell.
  void PullOut(int item, int x, int y) {
    GameObject* shown = palette().ItemAt(item);
    ASSERT_NE(shown, nullptr) << "no item " << item;
    UiDriver::Drag(world, shown->GetComponent<RectTransform>()->ScreenCenter(), Screen(x, y), 8);
  }
  // Moves what stands at one cell to another.
  void Carry(int fromX, int fromY, int toX, int toY) { UiDriver::Drag(world, Screen(fromX, fromY), Screen(toX, toY), 6); }
  // A tap on empty ground lets go of the held object.
  void LetGo() { UiDriver::Tap(world, Screen(30, 10)); }

  TestWorld world;
};

}  // namespace editor_test

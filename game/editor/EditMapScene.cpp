#include "game/editor/EditMapScene.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/TouchCamera.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/data/TypeTile.hpp"
#include "game/editor/CanvasDrawTile.hpp"
#include "game/editor/LevelEditor.hpp"
#include "game/editor/TilePrefabs.hpp"

namespace game::EditMapScene {

namespace {

constexpr float kCameraSize = 7;

// A box over the kind's footprint unturned; the object's turn turns it with the footprint.
void BuildTile(GameObject& root, int kind) {
  Renderer& box = root.AddComponent<Renderer>();
  box.label = std::to_string(kind);
  if (kind == static_cast<int>(TypeTile::None)) {
    box.color = {0.35f, 0.35f, 0.4f, 1};
    return;
  }
  std::vector<GridCell> cells;
  BaseGrid::Footprint(Tile(kind, 0, 0, 0, 0), cells);
  if (!cells.empty()) {
    auto [minX, maxX] = std::minmax_element(cells.begin(), cells.end(), [](GridCell a, GridCell b) { return a.x < b.x; });
    auto [minY, maxY] = std::minmax_element(cells.begin(), cells.end(), [](GridCell a, GridCell b) { return a.y < b.y; });
    box.size = {static_cast<float>(maxX->x - minX->x + 1), static_cast<float>(maxY->y - minY->y + 1)};
    box.offset = {(minX->x + maxX->x) / 2.0f, (minY->y + maxY->y) / 2.0f};
  }
  box.sortingOrder = 1;
  if (kind == static_cast<int>(TypeTile::Block))
    box.color = {0.55f, 0.4f, 0.25f, 1};
  else if (kind == static_cast<int>(TypeTile::PointAppear) || kind == static_cast<int>(TypeTile::PointEnd))
    box.color = {0.3f, 0.8f, 0.4f, 1};
  else
    box.color = {0.85f, 0.3f, 0.3f, 1};
  root.AddComponent<TilePrefabs>();
}

}  // namespace

std::string TemplateOfKind(int kind) {
  return kTemplatePrefix + std::to_string(kind);
}

void RegisterTemplates(Engine& engine) {
  for (int kind = 0; kind < kTypeTileCount; ++kind)
    engine.RegisterTemplate(TemplateOfKind(kind), [kind](GameObject& root) { BuildTile(root, kind); });
}

void Build(Engine& engine) {
  EventSystem::Ensure(engine);
  GameObject& cameraObject = engine.CreateGameObject("Main Camera");
  cameraObject.SetTag(LevelEditor::kMainCameraTag);
  cameraObject.AddComponent<Camera>().orthographicSize = kCameraSize;
  cameraObject.AddComponent<TouchCamera>();

  GameObject& canvas = UiBuilder::Canvas(engine);
  Transform& ui = canvas.transform();
  GameObject& exitBase = UiBuilder::Panel(ui, "ExitBase");
  CanvasGroup* exitGroup = exitBase.GetComponent<CanvasGroup>();
  exitGroup->alpha = 0;
  exitGroup->blocksRaycasts = false;
  exitGroup->interactable = false;

  GameObject& palette = UiBuilder::Element(ui, "DrawTile", {-520, -300}, {160, 60});
  CanvasDrawTile& drawTile = palette.AddComponent<CanvasDrawTile>();
  drawTile.txtNumberPlatform = &UiBuilder::AddText(palette.transform(), "NumberPlatform", "", {}, {160, 60}, 28);

  GameObject& editorObject = engine.CreateGameObject("LevelEditor");
  GameObject& parentTile = engine.CreateGameObject("Tiles");
  LevelEditor& editor = editorObject.AddComponent<LevelEditor>();
  for (int kind = 0; kind < kTypeTileCount; ++kind) editor.tiles.push_back(TemplateOfKind(kind));
  editor.parentTile = Handle<GameObject>(&parentTile);
  editor.cgExitBase = exitGroup;
  editor.txtStons = &UiBuilder::AddText(ui, "Stons", "", {0, 320}, {240, 40}, 28);
  editor.txtTotalGolds = &UiBuilder::AddText(ui, "Golds", "", {-400, 320}, {200, 40}, 28);
  editor.txtTotalGems = &UiBuilder::AddText(ui, "Gems", "", {400, 320}, {200, 40}, 28);
  editor.txtUpgradeGolds = &UiBuilder::AddText(ui, "UpgradeGolds", "", {-400, 280}, {200, 40}, 24);
  editor.txtUpgradeGems = &UiBuilder::AddText(ui, "UpgradeGems", "", {400, 280}, {200, 40}, 24);
}

}  // namespace game::EditMapScene

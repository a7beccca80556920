/*
 * Builds the base editor's scene in code: cameras, tile palette, editor object, option panel and
 * popups. RegisterTemplates supplies the builders for map tiles and palette items, while Build
 * passes just their names to the palette and the editor, so both sides must use the same names.
 * Build creates the palette first, then the LevelEditor, and then the panels that need the editor
 * for their button listeners and store their widgets in its handles. Several lists are filled in
 * an order that serves as their index, so tabs, views, toggles and tile kinds must keep their
 * sequence.
 */
#include "game/editor/EditMapScene.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/TouchCamera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/creeps/CreepTemplates.hpp"
#include "game/data/TypeTile.hpp"
#include "game/editor/CanvasDrawTile.hpp"
#include "game/editor/LevelEditor.hpp"
#include "game/editor/SrollRectCreateMap.hpp"
#include "game/editor/TilePrefabs.hpp"
#include "game/editor/TileUIDrag.hpp"
#include "game/frame/ObjectPooling.hpp"

namespace game::EditMapScene {

namespace {

constexpr float kCameraSize = 7;
// Fits inside the object rows, which Build makes 96 high.
constexpr Vector2 kItemSize = {84, 84};

// A box over the kind's footprint unturned; the object's turn turns it with the footprint.
void BuildTile(GameObject& root, int kind) {
  Renderer& box = root.AddComponent<Renderer>();
  box.label = std::to_string(kind);
  // The empty kind keeps the renderer's own size and leaves before TilePrefabs is added, so it is
  // a plain box without that component.
  if (kind == static_cast<int>(TypeTile::None)) {
    box.color = {0.35f, 0.35f, 0.4f, 1};
    return;
  }
  std::vector<GridCell> cells;
  BaseGrid::Footprint(Tile(kind, 0, 0, 0, 0), cells);
  // An empty footprint keeps the default box; without this check the iterators below would be
  // end() and could not be dereferenced.
  if (!cells.empty()) {
    auto [minX, maxX] = std::minmax_element(cells.begin(), cells.end(), [](GridCell a, GridCell b) { return a.x < b.x; });
    auto [minY, maxY] = std::minmax_element(cells.begin(), cells.end(), [](GridCell a, GridCell b) { return a.y < b.y; });
    // Cells are counted inclusively, hence the + 1. Cells with x from 0 to 2 give width 3 and
    // offset 1, and x from -1 to 0 gives width 2 and offset -0.5. Dividing by 2.0f keeps that half
    // cell.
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

// The options of the held object, above the palette; hidden it sits lower, and it slides up as
// it fades in.
void BuildOptionPanel(Transform& ui, LevelEditor& editor) {
  GameObject& panel = UiBuilder::Element(ui, "OptionTile", {}, {480, 80});
  RectTransform& rect = *panel.GetComponent<RectTransform>();
  // Anchored to the bottom centre, so the hidden position is measured from the lower edge of the
  // parent.
  rect.SetAnchors({0.5f, 0}, {0.5f, 0});
  rect.SetAnchoredPosition({0, LevelEditor::kOptionHiddenY});
  CanvasGroup& group = panel.AddComponent<CanvasGroup>();
  group.alpha = 0;
  // An invisible panel must not take presses meant for the map or the palette.
  group.blocksRaycasts = false;
  Transform& t = panel.transform();
  LevelEditor* e = &editor;
  Button& upgrade = UiBuilder::AddButton(t, "Upgrade", "Upgrade", {-160, 0});
  upgrade.onClick.AddListener(editor, [e] { e->ShowPopUpUpgrade(); });
  Button& rotate = UiBuilder::AddButton(t, "Rotate", "Rotate", {0, 0});
  rotate.onClick.AddListener(editor, [e] { e->RotateTile(); });
  UiBuilder::AddButton(t, "Delete", "Delete", {160, 0}).onClick.AddListener(editor, [e] { e->DeleteTile(); });
  // These handles let the editor move and fade the panel and reach the upgrade and rotate buttons
  // separately; the delete button gets no handle.
  editor.optionTile = &rect;
  editor.optionsCanvasGroup = &group;
  editor.buttonUpgrade = &upgrade.gameObject();
  editor.buttonRotate = &rotate.gameObject();
}

// The upgrade popup: the kind now and after, the stats and the cost; back closes it.
void BuildUpgradePopup(Transform& ui, LevelEditor& editor) {
  GameObject& popup = UiBuilder::Panel(ui, "UpgradePopup");
  CanvasGroup& group = *popup.GetComponent<CanvasGroup>();
  group.alpha = 0;
  group.blocksRaycasts = false;
  Transform& t = popup.transform();
  LevelEditor* e = &editor;
  UiBuilder::AddText(t, "Title", "Upgrade", {0, 200}, {600, 48}, 32).raycastTarget = false;
  editor.imgObjectBefore = &UiBuilder::AddImage(t, "imgObjectBefore", {0.85f, 0.3f, 0.3f, 1}, {-160, 90}, {120, 120});
  UiBuilder::AddText(t, "Arrow", ">", {0, 90}, {60, 60}, 40).raycastTarget = false;
  editor.imgObjectAfter = &UiBuilder::AddImage(t, "imgObjectAfter", {0.95f, 0.55f, 0.2f, 1}, {160, 90}, {120, 120});
  // The pictures and texts are no raycast targets, so they cannot catch clicks in front of the
  // buttons.
  for (Image* picture : {editor.imgObjectBefore.Get(), editor.imgObjectAfter.Get()}) picture->raycastTarget = false;
  Text& infor = UiBuilder::AddText(t, "txtUpgradeInfor", "", {0, -30}, {600, 80}, 26);
  infor.raycastTarget = false;
  Text& cost = UiBuilder::AddText(t, "txtUpgradeCost", "", {0, -100}, {600, 40}, 26);
  cost.raycastTarget = false;
  UiBuilder::AddButton(t, "Confirm", "Upgrade", {-120, -190}).onClick.AddListener(editor, [e] { e->CofirmUpgrade(); });
  UiBuilder::AddButton(t, "Close", "Close", {120, -190}).onClick.AddListener(editor, [e] { e->CLosePanel(); });
  editor.txtUpgradeInfor = &infor;
  editor.txtUpgradeCost = &cost;
  editor.cgUpgradePopup = &group;
}

}  // namespace

// A palette item: the kind's picture, its movement class, the count and the level badge.
void BuildItem(GameObject& root) {
  root.AddComponent<RectTransform>().SetSizeDelta(kItemSize);
  root.AddComponent<Image>().color = {0.2f, 0.2f, 0.25f, 1};
  Transform& item = root.transform();
  UiBuilder::AddImage(item, "Picture", {0.85f, 0.3f, 0.3f, 1}, {0, 8}, {56, 56}).raycastTarget = false;
  UiBuilder::AddImage(item, "Class", {0.9f, 0.9f, 0.9f, 1}, {-32, 32}, {20, 20}).raycastTarget = false;
  UiBuilder::AddText(item, "Count", "", {24, -34}, {50, 22}, 18).raycastTarget = false;
  GameObject& badge = UiBuilder::Element(item, "Level", {-24, -34}, {44, 22});
  UiBuilder::AddText(badge.transform(), "Text", "", {}, {44, 22}, 16).raycastTarget = false;
  root.AddComponent<TileUIDrag>();
}

// A tab's view, shown by its canvas group.
CanvasGroup& TabView(GameObject& view) {
  CanvasGroup& group = view.AddComponent<CanvasGroup>();
  group.alpha = 0;
  group.blocksRaycasts = false;
  return group;
}

// Gives the name used both for registering a tile template and for the editor's tile list, so the
// two cannot drift apart.
std::string TemplateOfKind(int kind) {
  return kTemplatePrefix + std::to_string(kind);
}

// Each builder captures its own kind by value, because it can run long after the loop has ended.
// BuildItem needs no such data and is registered directly.
void RegisterTemplates(Engine& engine) {
  for (int kind = 0; kind < kTypeTileCount; ++kind)
    engine.RegisterTemplate(TemplateOfKind(kind), [kind](GameObject& root) { BuildTile(root, kind); });
  engine.RegisterTemplate(kItemTemplate, BuildItem);
}

void Build(Engine& engine) {
  EventSystem::Ensure(engine);
  GameObject& cameraObject = engine.CreateGameObject("Main Camera");
  cameraObject.SetTag(LevelEditor::kMainCameraTag);
  cameraObject.AddComponent<Camera>().orthographicSize = kCameraSize;
  // Held objects move in whole cells.
  cameraObject.AddComponent<TouchCamera>().dragSnap = 1;

  // The preview camera frames the whole base; it renders only when the base is saved.
  GameObject& captureObject = engine.CreateGameObject("Capture Camera");
  Camera& capture = captureObject.AddComponent<Camera>();
  // Taking orthographicSize as half the view height, the view is 20 high and, at aspect 2, 40
  // wide. Centred on (20, 10), it covers x from 0 to 40 and y from 0 to 20.
  capture.orthographicSize = 10;
  capture.aspect = 2;
  captureObject.transform().SetPosition({20, 10});
  captureObject.SetActive(false);

  GameObject& canvas = UiBuilder::Canvas(engine);
  Transform& ui = canvas.transform();

  GameObject& palette = UiBuilder::Element(ui, "DrawTile", {0, -310}, {1280, 100});
  CanvasGroup& panelDraw = palette.AddComponent<CanvasGroup>();
  CanvasDrawTile& drawTile = palette.AddComponent<CanvasDrawTile>();
  drawTile.itemTemplate = kItemTemplate;
  Transform& tools = palette.transform();
  ToggleGroup& tabs = UiBuilder::Element(tools, "Tabs", {-540, 0}, {180, 100}).AddComponent<ToggleGroup>();
  const char* tabNames[] = {"TabPlatform", "TabNormal", "TabSpecial"};
  // The order gives the tab index: 0 platform, 1 normal, 2 special. Adding 3 to the name skips
  // "Tab" for the label, and the buttons stand at y 32, 0 and -32.
  for (int tab = 0; tab < 3; ++tab) {
    Toggle& toggle = UiBuilder::AddToggle(tabs.transform(), tabNames[tab], tabNames[tab] + 3, {0, 32.0f - tab * 32.0f}, {170, 30});
    toggle.SetGroup(&tabs);
    drawTile.toggleGroupTab.emplace_back(&toggle);
  }
  GameObject& platformView = UiBuilder::Element(tools, "Platform", {100, 0}, {1000, 96});
  // The views are added in the same order as the tabs, platform first and the two object rows in
  // the loop below, so one index serves both lists.
  drawTile.cgScrollView.emplace_back(&TabView(platformView));
  // Draw must be added before erase, to match kDrawToggle 0 and kEraseToggle 1.
  drawTile.toggleGroupObject.emplace_back(&UiBuilder::AddToggle(platformView.transform(), "Draw", "Draw", {-200, 0}));
  drawTile.toggleGroupObject.emplace_back(&UiBuilder::AddToggle(platformView.transform(), "Erase", "Erase", {0, 0}));
  // Parented to the palette rather than to the platform view, so it does not fade with that tab's
  // group.
  drawTile.txtNumberPlatform = &UiBuilder::AddText(tools, "NumberPlatform", "", {400, 0}, {160, 60}, 28);
  for (const char* name : {"Normal", "Special"}) {
    ScrollRect& view = UiBuilder::AddScrollView(tools, name, {100, 0}, {1000, 96}, false);
    drawTile.cgScrollView.emplace_back(&TabView(view.gameObject()));
    view.gameObject().AddComponent<SrollRectCreateMap>().scr = Handle<ScrollRect>(&view);
    // Items go into the scrolling content, not into the view itself. The name is compared as a
    // std::string, since comparing two char pointers would compare addresses.
    Handle<GameObject> content(&view.content->gameObject());
    (std::string(name) == "Normal" ? drawTile.parrentNormalEnemy : drawTile.parrentSpecialEnemy) = content;
  }

  GameObject& editorObject = engine.CreateGameObject("LevelEditor");
  GameObject& parentTile = engine.CreateGameObject("Tiles");
  LevelEditor& editor = editorObject.AddComponent<LevelEditor>();
  // Position in this list equals the kind number, so every kind is added, the empty one included.
  for (int kind = 0; kind < kTypeTileCount; ++kind) editor.tiles.push_back(TemplateOfKind(kind));
  editor.parentTile = Handle<GameObject>(&parentTile);
  editor.cgPanelDraw = &panelDraw;
  editor.cameraCapture = Handle<Camera>(&capture);
  editor.txtStons = &UiBuilder::AddText(ui, "Stons", "", {0, 320}, {240, 40}, 28);
  editor.txtTotalGolds = &UiBuilder::AddText(ui, "Golds", "", {-400, 320}, {200, 40}, 28);
  editor.txtTotalGems = &UiBuilder::AddText(ui, "Gems", "", {400, 320}, {200, 40}, 28);
  editor.txtUpgradeGolds = &UiBuilder::AddText(ui, "UpgradeGolds", "", {-400, 280}, {200, 40}, 24);
  editor.txtUpgradeGems = &UiBuilder::AddText(ui, "UpgradeGems", "", {400, 280}, {200, 40}, 24);
  Text& warning = UiBuilder::AddText(ui, "Warning", "", {0, 200}, {900, 40}, 24);
  warning.raycastTarget = false;
  // The warning text has its own group so that it can fade on its own; it starts invisible and
  // lets clicks through.
  CanvasGroup& toast = warning.gameObject().AddComponent<CanvasGroup>();
  toast.alpha = 0;
  toast.blocksRaycasts = false;
  editor.txtWarning = &warning;
  editor.animatorWarning = &toast;
  // Capturing by reference is sound here: editor refers to the component, not to a local object of
  // Build, so the listeners stay usable after Build returns.
  UiBuilder::AddButton(ui, "Save", "Save", {560, 320}).onClick.AddListener(editor, [&editor] { editor.SaveData(); });
  UiBuilder::AddButton(ui, "Clear", "Clear", {560, 260}).onClick.AddListener(editor, [&editor] { editor.ClearMap(); });
  UiBuilder::AddButton(ui, "Close", "Back", {-560, 320}).onClick.AddListener(editor, [&editor] { editor.CLosePanel(); });

  // Both panels need the finished editor component. The popup is created after the options, so as
  // a later sibling it is drawn over them.
  BuildOptionPanel(ui, editor);
  BuildUpgradePopup(ui, editor);
  // Without a pool in the engine, the upgrade effect is simply not added.
  if (auto* pool = engine.FindObjectOfType<ObjectPooling>(true)) CreepTemplates::AddUpgradeEffect(engine, *pool);

  // The exit popup lies over everything; it is pushed hidden as the bottom of the panel stack.
  GameObject& exitBase = UiBuilder::Panel(ui, "ExitBase");
  CanvasGroup* exitGroup = exitBase.GetComponent<CanvasGroup>();
  exitGroup->alpha = 0;
  exitGroup->blocksRaycasts = false;  // back shows it; its buttons stay interactable for then
  UiBuilder::AddText(exitBase.transform(), "Question", "Leave the base editor?", {0, 60}, {600, 48}, 28);
  UiBuilder::AddButton(exitBase.transform(), "Yes", "Yes", {-120, -40})
      .onClick.AddListener(editor, [&editor] { editor.ConfirmQuitBase(); });
  UiBuilder::AddButton(exitBase.transform(), "No", "No", {120, -40})
      .onClick.AddListener(editor, [&editor] { editor.ClosePopUpExitBase(); });
  editor.cgExitBase = exitGroup;
}

}  // namespace game::EditMapScene

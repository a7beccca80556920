/*
 * Builds the collection page, its four overlays and the two list tile templates. One Collection
 * component, added to the page first, is the shared state: the helpers store their labels,
 * pictures and groups in its fields and bind buttons to its methods through a raw pointer, so it
 * must outlive their clicks. The page and its overlays are returned through Hidden. Tiles are
 * independent of the page: their builders are registered by tag and run when the engine makes a
 * tile from the template, so registration has to precede filling the lists.
 */
#include "game/scenes/CollectionPage.hpp"

#include <functional>
#include <string>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/data/PlaceableStats.hpp"
#include "game/data/TypeTile.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/ObjTag.hpp"
#include "game/menu/Collection.hpp"
#include "game/menu/TrapEnemyCollection.hpp"
#include "game/menu/TrapEnemyHave.hpp"
#include "game/scenes/PageParts.hpp"

namespace game::MainScreenScene {

namespace {
using namespace PageParts;
const Color kPageColor{0.1f, 0.12f, 0.16f, 1};
// An alpha of 0.7 lets the page beneath show dimly, whereas the page colour is opaque.
const Color kPopupColor{0, 0, 0, 0.7f};
const Color kTileColor{0.2f, 0.24f, 0.32f, 1};
const Color kIconColor = Color::White();
const Color kFigureColor{0.55f, 0.4f, 0.75f, 1};
const Vector2 kTileSize{120, 130};
// Eight columns fit the list: 8 x 120 of tiles, 7 x 14 of spacing and 2 x 10 of padding make 1078
// of the 1100 available. A ninth would need 1212.
constexpr int kColumns = 8;
constexpr float kListWidth = 1100, kListHeight = 440;



// An empty onClick is allowed and leaves the button without a listener, as with the two arrows of
// the detail page.
Button& AddButton(Transform& parent, const std::string& name, const std::string& text, Vector2 at,
                  Collection& page, std::function<void()> onClick, Vector2 size = {180, 56}) {
  Button& button = UiBuilder::AddButton(parent, name, text, at, size);
  if (onClick) button.onClick.AddListener(page, std::move(onClick));
  return button;
}


// The face both tiles share: a button over the kind's icon, its name and its fly-or-ground icon.
void TileFace(GameObject& root, CollectionTile& tile) {
  root.AddComponent<RectTransform>().SetSizeDelta(kTileSize);
  root.AddComponent<Image>().color = kTileColor;
  Transform& r = root.transform();
  tile.imgIcon = &Picture(r, "imgIcon", Color::White(), {0, 28}, {72, 52});
  tile.txtName = &Label(r, "txtName", "", {0, -16}, {116, 34}, 13);
  tile.imgFlyGround = &Picture(r, "imgFlyGround", {0.4f, 0.7f, 0.9f, 1}, {44, 52}, {22, 22});
  // Added last so that it lies over the icons and the name and covers the whole tile; its alpha of
  // 0.02 keeps the face visible through it.
  Button& button = UiBuilder::AddButton(r, "Button", "", {0, 0}, kTileSize);
  button.GetComponent<Image>()->color = {1, 1, 1, 0.02f};
  tile.button = &button;
}

void BuildOwnedTile(GameObject& root) {
  root.SetTag(ObjTag::itemUsed);
  TrapEnemyHave& tile = root.AddComponent<TrapEnemyHave>();
  TileFace(root, tile);
  // Centred at -30 and 30 with a width of 60, the count and the level fill the tile's 120 without
  // overlapping.
  tile.txtCount = &Label(root.transform(), "txtCount", "", {-30, -52}, {60, 22}, 15);
  tile.txtLevel = &Label(root.transform(), "txtLevel", "", {30, -52}, {60, 22}, 15);
}

void BuildCatalogueTile(GameObject& root) {
  root.SetTag(ObjTag::itemCollection);
  TileFace(root, root.AddComponent<TrapEnemyCollection>());
}

// A tab's list: a scroll view whose content lays its tiles out in rows.
GameObject& TileList(Transform& page, const char* name, Handle<CanvasGroup>& group) {
  ScrollRect& scroll = UiBuilder::AddScrollView(page, name, {0, -40}, {kListWidth, kListHeight});
  // The group goes on the scroll view and not on its content, so hiding a tab hides the whole
  // list, frame included. It reaches the caller through the reference parameter, while the return
  // value is the content that tiles are parented to.
  group = &scroll.gameObject().AddComponent<CanvasGroup>();
  GameObject& content = scroll.content.Get()->gameObject();
  GridLayoutGroup& grid = content.AddComponent<GridLayoutGroup>();
  grid.cellSize = kTileSize;
  grid.spacing = {14, 10};
  grid.padding = 10;
  grid.columns = kColumns;
  return content;
}

void BuildTabs(Transform& page, Collection& collection) {
  GameObject& tabs = UiBuilder::Element(page, "Tabs", {-300, 240}, {420, 40});
  // The shared group makes the two tabs exclude each other. No listener is bound here, so
  // switching the lists is left to the component.
  ToggleGroup& group = tabs.AddComponent<ToggleGroup>();
  Toggle& have = UiBuilder::AddToggle(tabs.transform(), "toggleTabHave", "Owned", {-100, 0}, {180, 36});
  Toggle& all = UiBuilder::AddToggle(tabs.transform(), "toggleTabCollection", "Catalogue", {100, 0}, {180, 36});
  have.SetGroup(&group);
  all.SetGroup(&group);
  collection.toggleTabHave = &have;
  collection.toggleTabCollection = &all;
}

CanvasGroup& BuildDetail(Transform& canvas, Collection& c) {
  Collection* p = &c;
  GameObject& page = UiBuilder::Panel(canvas, "Collection Detail", kPageColor);
  Transform& t = page.transform();
  GameObject& figures = UiBuilder::Element(t, "objShowObjects", {-300, 60}, {260, 260});
  // Sized by the number of tile types so that a kind is its own index. Entries outside kFirstKind
  // to kLastKind keep empty handles, and kLastKind has to stay below kTypeTileCount.
  c.objShowObjects.resize(kTypeTileCount);
  for (int kind = Collection::kFirstKind; kind <= Collection::kLastKind; ++kind) {
    Image& figure = Picture(figures.transform(), "Figure" + std::to_string(kind), kFigureColor, {0, 0}, {240, 240});
    const DatabaseManager* db = Master::DataBase.Get();
    // Without a data hub the name is empty, and the label falls back to the word Kind and the
    // number. The name is read once, while the page is built.
    const std::string name = db ? PlaceableStats::Of(*db, kind).Name() : "";
    Label(figure.transform(), "Text", name.empty() ? "Kind " + std::to_string(kind) : name, {0, 0}, {240, 40}, 22);
    // The figures are stacked on one spot, so showing one means switching off the one before.
    figure.gameObject().SetActive(false);
    c.objShowObjects[static_cast<std::size_t>(kind)] = &figure.gameObject();
  }
  GameObject& fx = UiBuilder::Element(t, "skeletonFx", {-300, 60}, {260, 260});
  SkeletonAnimation& skeleton = fx.AddComponent<SkeletonAnimation>();
  skeleton.skeletonName = "collection_upgrade_fx";
  skeleton.useRealTime = true;
  c.skeletonFx = &skeleton;

  c.txtName = &Label(t, "txtName", "", {220, 220}, {520, 44}, 32);
  c.txtLevel = &Label(t, "txtLevel", "", {220, 175}, {300, 32}, 24);
  c.txtAttack = &Label(t, "txtAttack", "", {120, 130}, {260, 32}, 22);
  c.txtHealth = &Label(t, "txtHealth", "", {340, 130}, {220, 32}, 22);
  c.txtStons = &Label(t, "txtStons", "", {120, 90}, {260, 32}, 22);
  c.imgFlyGround = &Picture(t, "imgFlyGround", {0.4f, 0.7f, 0.9f, 1}, {300, 90}, {28, 28});
  c.txtType = &Label(t, "txtType", "", {400, 90}, {200, 32}, 20);
  c.txtInfor = &Label(t, "txtInfor", "", {220, 20}, {540, 80}, 20);
  c.btnPrev = &AddButton(t, "btnPrev", "<", {-560, 60}, c, nullptr, {70, 70});
  c.btnNext = &AddButton(t, "btnNext", ">", {560, 60}, c, nullptr, {70, 70});
  // This click asks for ShowInfoUpgrade, while UpgradeUnit is bound to the button of the upgrade
  // popup, so an upgrade takes two separate clicks. Selling is split the same way between
  // ClickSellObject and ConfirmSellObject.
  c.objBtnUpgrade = &AddButton(t, "objBtnUpgrade", "Upgrade", {120, -160}, c, [p] { p->ShowInfoUpgrade(); }).gameObject();
  c.objBtnSell = &AddButton(t, "objBtnSell", "Sell", {340, -160}, c, [p] { p->ClickSellObject(); }).gameObject();
  AddButton(t, "ButtonBack", "Back", {-440, -280}, c, [] { Master::BackClick(false); });
  return Hidden(page);
}

CanvasGroup& BuildUpgrade(Transform& canvas, Collection& c) {
  Collection* p = &c;
  GameObject& popup = UiBuilder::Panel(canvas, "Collection Upgrade", kPopupColor);
  Transform& t = popup.transform();
  Label(t, "Title", "Upgrade", {0, 180}, {600, 50}, 36);
  c.imgBeforeUpgrade = &Picture(t, "imgBefore", kFigureColor, {-160, 70}, {100, 100});
  Label(t, "Arrow", ">", {0, 70}, {60, 50}, 40);
  c.imgAfterUpgrade = &Picture(t, "imgAfter", kFigureColor, {160, 70}, {100, 100});
  c.txtInforUpgrade = &Label(t, "txtInforUpgrade", "", {0, -40}, {600, 70}, 24);
  c.txtCostUpgrade = &Label(t, "txtCostUpgrade", "", {0, -100}, {600, 36}, 24);
  AddButton(t, "ButtonUpgrade", "Upgrade", {-120, -180}, c, [p] { p->UpgradeUnit(); });
  AddButton(t, "ButtonClose", "Close", {120, -180}, c, [] { Master::BackClick(false); });
  return Hidden(popup);
}

CanvasGroup& BuildSale(Transform& canvas, Collection& c) {
  Collection* p = &c;
  GameObject& popup = UiBuilder::Panel(canvas, "Collection Sell", kPopupColor);
  Transform& t = popup.transform();
  Label(t, "Title", "Sell", {0, 200}, {600, 50}, 36);
  c.imgSell = &Picture(t, "imgSell", kFigureColor, {-200, 90}, {100, 100});
  c.txtTotalSell = &Label(t, "txtTotal", "", {-200, 20}, {160, 30}, 22);
  c.txtLevelSell = &Label(t, "txtLevel", "", {80, 120}, {300, 30}, 22);
  c.txtStatsSell = &Label(t, "txtStats", "", {80, 80}, {360, 30}, 22);
  c.btnSubSell = &AddButton(t, "btnSubSell", "-", {-90, -40}, c, [p] { p->SubSell(); }, {60, 60});
  // The initial 1 is plain text, not read from the component, so it has to agree with the amount a
  // sale starts from.
  c.txtNumberSell = &Label(t, "txtNumberSell", "1", {0, -40}, {100, 40}, 30);
  c.btnAddSell = &AddButton(t, "btnAddSell", "+", {90, -40}, c, [p] { p->AddSell(); }, {60, 60});
  c.txtPriceSell = &Label(t, "txtPrice", "", {0, -110}, {300, 36}, 26);
  AddButton(t, "ButtonSell", "Sell", {-120, -190}, c, [p] { p->ConfirmSellObject(); });
  AddButton(t, "ButtonClose", "Close", {120, -190}, c, [] { Master::BackClick(false); });
  return Hidden(popup);
}

CanvasGroup& BuildNotEnough(Transform& canvas, Collection& c) {
  GameObject& popup = UiBuilder::Panel(canvas, "Collection Not Enough", kPopupColor);
  Label(popup.transform(), "Text", "Not enough resources!", {0, 60}, {700, 56}, 34);
  AddButton(popup.transform(), "ButtonClose", "OK", {0, -80}, c, [] { Master::BackClick(false); });
  return Hidden(popup);
}
}  // namespace

// The tag names the template and is also set on the tile by its builder, so a tile's tag tells
// which template made it.
void RegisterCollectionTemplates(Engine& engine) {
  engine.RegisterTemplate(ObjTag::itemUsed, BuildOwnedTile);
  engine.RegisterTemplate(ObjTag::itemCollection, BuildCatalogueTile);
}

CanvasGroup& BuildCollectionPage(Transform& canvas, CanvasGroup* cgGacha) {
  GameObject& page = UiBuilder::Panel(canvas, "Collection", kPageColor);
  Collection& c = page.AddComponent<Collection>();
  Collection* p = &c;
  Transform& t = page.transform();
  BuildTabs(t, c);
  // Both lists occupy the same place, so their groups decide which one is seen.
  c.parrentHaving = &TileList(t, "ListHaving", c.cgHaving);
  c.parrentCollection = &TileList(t, "ListCollection", c.cgCollection);
  c.objGetIt = &AddButton(t, "objGetIt", "Get it", {440, 240}, c, [p] { p->GetItNow(); }).gameObject();
  c.objGetIt.Get()->SetActive(false);
  AddButton(t, "ButtonBack", "Back", {-440, -290}, c, [] { Master::BackClick(false); });
  c.cgGacha = cgGacha;
  // The overlays are children of the canvas and not of the page, so hiding the page's group does
  // not hide them; made later, they lie over it.
  c.cgPopupInfo = &BuildDetail(canvas, c);
  c.cgUpgradeObject = &BuildUpgrade(canvas, c);
  c.cgSellObject = &BuildSale(canvas, c);
  c.cgNotEnougtResource = &BuildNotEnough(canvas, c);
  return Hidden(page);
}

}  // namespace game::MainScreenScene

/*
 * Runs the editor's palette: the items for owned objects, the platform count, the tabs and the
 * draw and erase tools, whose use sets the LevelEditor's selection and mode. The stock itself
 * lives in the database's mapInformation. listItemTiles mirrors its currentObjectCount, and one
 * index names the same entry in both, so inserting and erasing must happen in both at the same
 * place. Awake claims THIS, then Start builds the items and connects the toggles. SubTile and
 * AddTile change the stock when tiles are used or given back, and refresh the palette if there is
 * one.
 */
#include "game/editor/CanvasDrawTile.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/TouchCamera.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/data/TypeTile.hpp"
#include "game/editor/LevelEditor.hpp"
#include "game/editor/TileUIDrag.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/SoundController.hpp"

namespace game {

namespace {
// Positions of the children inside the item template; reordering the template's children means
// changing these.
constexpr int kPicture = 0, kMovementClass = 1, kCount = 2, kLevelBadge = 3;
constexpr float kItemGap = 8;

void ClickSound() {
  if (SoundController* sound = SoundController::THIS.Get()) sound->ButtonAudio();
}

// Kinds without levels show no badge.
bool HasLevelBadge(int kind) {
  // Rests on the order of TypeTile: kinds numbered below Laser1 have no badge, and four later ones
  // are excepted by name.
  return kind >= static_cast<int>(TypeTile::Laser1) && kind != static_cast<int>(TypeTile::BrokenPlatform) &&
         kind != static_cast<int>(TypeTile::MovingLeftRight) && kind != static_cast<int>(TypeTile::MovingTopDown) &&
         kind != static_cast<int>(TypeTile::Springs);
}

// Null when the template has fewer children, which lets the callers leave that part out.
GameObject* Child(GameObject& item, int index) {
  Transform& t = item.transform();
  return index < t.childCount() ? &t.children()[static_cast<std::size_t>(index)]->gameObject() : nullptr;
}

template <typename T>
T* ChildComponent(GameObject& item, int index) {
  GameObject* child = Child(item, index);
  if (!child) return nullptr;
  // The child's own component wins over one nested deeper, so a picture may sit directly on the
  // child or inside it.
  if (T* own = child->GetComponent<T>()) return own;
  return child->GetComponentInChildren<T>(true);
}

void SetSprite(Image* image, const std::vector<int>& table, int index) {
  // The table holds numbers and the sprite's name is that number as text. An index off the table
  // leaves the current sprite in place.
  if (image && index >= 0 && static_cast<std::size_t>(index) < table.size())
    image->sprite = std::to_string(table[static_cast<std::size_t>(index)]);
}

// Hides a group without deactivating its object. Alpha alone would not do, since an invisible
// group could still take touches.
void Show(CanvasGroup* group, bool shown) {
  if (!group) return;
  group->alpha = shown ? 1.0f : 0.0f;
  group->blocksRaycasts = shown;
  group->interactable = shown;
}
}  // namespace

void CanvasDrawTile::Awake() {
  // The first instance keeps THIS. Start returns at once in any other, which therefore builds no
  // items and connects no toggles.
  if (!THIS) THIS = this;
  ShowNumberPlatform();
}

void CanvasDrawTile::Start() {
  if (THIS != this) return;
  LoadMap();
  InitView();
}

void CanvasDrawTile::OnDestroy() {
  if (THIS == this) THIS = nullptr;
}

// Points at the database's own record, so changes made through it are changes to the stock. Null
// without a database, which callers have to check.
MapInformation* CanvasDrawTile::Record() {
  DatabaseManager* db = Master::DataBase.Get();
  return db ? &db->mapInformation : nullptr;
}

// ---- Start ---------------------------------------------------------------------------------------------

void CanvasDrawTile::LoadMap() {
  const MapInformation* map = Record();
  // Forgets the handles without destroying their objects; ClearMap destroys them before it calls
  // this.
  listItemTiles.clear();
  if (!map) return;
  for (std::size_t i = 0; i < map->currentObjectCount.size(); ++i) CreateItem(static_cast<int>(i));
}

void CanvasDrawTile::LayOutItems() {
  for (const Handle<GameObject>& container : {parrentNormalEnemy, parrentSpecialEnemy}) {
    GameObject* parent = container.Get();
    if (!parent) continue;
    // Each container has its own running x. Two items 100 wide land at 8 and 116, and the content
    // becomes 224 wide, the closing gap included.
    float x = kItemGap;
    for (const Handle<GameObject>& handle : listItemTiles) {
      GameObject* item = handle.Get();
      RectTransform* rect = item ? item->GetComponent<RectTransform>() : nullptr;
      // Both containers share one list, so items belonging to the other one are passed over.
      if (!rect || item->transform().parent() != &parent->transform()) continue;
      rect->SetAnchors({0, 0.5f}, {0, 0.5f});
      rect->SetPivot({0, 0.5f});
      rect->SetAnchoredPosition({x, 0});
      x += rect->sizeDelta().x + kItemGap;
    }
    if (RectTransform* content = parent->GetComponent<RectTransform>())
      content->SetSizeDelta({x, content->sizeDelta().y});
  }
}

void CanvasDrawTile::InitView() {
  // With -1 no tab counts as shown, so the call below is not stopped by its same-tab test and has
  // no old tab to hide.
  tabClicked = -1;
  ToggleTabClicked(kPlatformTab);
  for (std::size_t j = 0; j < toggleGroupTab.size(); ++j)
    if (Toggle* toggle = toggleGroupTab[j].Get())
      toggle->onValueChanged.AddListener(*this, [this, j](bool) {
        ClickSound();
        ToggleTabClicked(static_cast<int>(j));
      });
  // Reset before the listeners are added and without notice, so opening the palette plays no click
  // and changes no editor mode.
  for (Handle<Toggle>& toggle : toggleGroupObject)
    if (Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(false);
  for (std::size_t j = 0; j < toggleGroupObject.size(); ++j)
    if (Toggle* toggle = toggleGroupObject[j].Get())
      toggle->onValueChanged.AddListener(*this, [this, j](bool) {
        ClickSound();
        ToggleObjectClicked(static_cast<int>(j));
      });
}

// ---- Items ---------------------------------------------------------------------------------------------

GameObject* CanvasDrawTile::ItemAt(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= listItemTiles.size()) return nullptr;
  return listItemTiles[static_cast<std::size_t>(index)].Get();
}

// Builds the item for an entry that must already be in the record; an index outside it does
// nothing.
void CanvasDrawTile::CreateItem(int index) {
  const MapInformation* map = Record();
  if (!map || index < 0 || static_cast<std::size_t>(index) >= map->currentObjectCount.size()) return;
  const ElementOption& entry = map->currentObjectCount[static_cast<std::size_t>(index)];
  GameObject* parent = (entry.id > kLastNormalKind ? parrentSpecialEnemy : parrentNormalEnemy).Get();
  GameObject* item = itemTemplate.empty() ? nullptr
                                          : engine().Instantiate(itemTemplate, parent ? &parent->transform() : nullptr);
  // An empty handle is inserted even when no item could be made, because a gap would shift later
  // items away from their entries. The position is capped at the list's end: index 5 with 3
  // handles goes in at 3.
  listItemTiles.insert(listItemTiles.begin() + std::min<std::ptrdiff_t>(index, std::ssize(listItemTiles)),
                       Handle<GameObject>(item));
  if (!item) {
    Log::Error("palette: no item template \"", itemTemplate, "\"; entry ", index, " is not shown");
    return;
  }
  // The template may already bring the drag component; a second one is not added.
  TileUIDrag* drag = item->GetComponent<TileUIDrag>();
  if (!drag) drag = &item->AddComponent<TileUIDrag>();
  drag->idType = entry.id;
  item->SetName(Log::Concat("Item", entry.id, "_", entry.level));
  item->transform().SetLocalScale(Vector2::One());
  // Has to follow the insertion above, since ShowCount finds the item through listItemTiles.
  ShowCount(index);
  if (GameObject* badge = Child(*item, kLevelBadge)) {
    badge->SetActive(HasLevelBadge(entry.id));
    if (Text* text = badge->GetComponentInChildren<Text>(true)) text->text = Log::Concat("Lv.", entry.level);
  }
  if (const Master* hub = Master::instance) {
    SetSprite(ChildComponent<Image>(*item, kPicture), hub->sprEnemys, entry.id);
    const DatabaseManager* db = Master::DataBase.Get();
    if (db && entry.id >= 0 && static_cast<std::size_t>(entry.id) < db->upGradeObjects.size())
      SetSprite(ChildComponent<Image>(*item, kMovementClass), hub->sprTypeEnemy_Trap,
                db->upGradeObjects[static_cast<std::size_t>(entry.id)].typeFlyGround);
  }
  item->SetActive(true);
  LayOutItems();
}

void CanvasDrawTile::ShowCount(int index) {
  const MapInformation* map = Record();
  GameObject* item = ItemAt(index);
  // ItemAt has already refused a negative index, so the conversion to an unsigned size cannot
  // wrap.
  if (!map || !item || static_cast<std::size_t>(index) >= map->currentObjectCount.size()) return;
  if (Text* count = ChildComponent<Text>(*item, kCount))
    count->text = Log::Concat("x", map->currentObjectCount[static_cast<std::size_t>(index)].count);
}

// Takes away the item alone; the caller erases the record's entry at the same index. Items behind
// it move down one place.
void CanvasDrawTile::RemoveItem(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= listItemTiles.size()) return;
  if (GameObject* item = ItemAt(index)) {
    item->SetActive(false);
    engine().Destroy(*item);
  }
  listItemTiles.erase(listItemTiles.begin() + index);
  LayOutItems();
}

// Rebuilds the items from the record, which stays as it is: no stock is cleared here.
void CanvasDrawTile::ClearMap() {
  ClickSound();
  for (Handle<GameObject>& item : listItemTiles)
    if (GameObject* shown = item.Get()) {
      shown->SetActive(false);
      engine().Destroy(*shown);
    }
  LoadMap();
}

// The item's place in listItemTiles is its entry's index in the record, and that index is what the
// editor keeps as its choice. An item not in the list is ignored.
void CanvasDrawTile::PressItem(GameObject& item) {
  LevelEditor* editor = LevelEditor::instance;
  const MapInformation* map = Record();
  auto found = std::find_if(listItemTiles.begin(), listItemTiles.end(),
                            [&](const Handle<GameObject>& h) { return h.Get() == &item; });
  if (!editor || !map || found == listItemTiles.end()) return;
  const auto index = static_cast<std::size_t>(found - listItemTiles.begin());
  if (index >= map->currentObjectCount.size()) return;
  editor->isTileChoose = static_cast<int>(index);
  editor->selectedTileIndex = map->currentObjectCount[index].id == kPlatformEntry ? LevelEditor::kModeDraw : 0;
  if (TouchCamera* touch = editor->touchCamera.Get()) touch->MarkTouchDraggingObject();
}

// ---- Tabs and tools ------------------------------------------------------------------------------------

void CanvasDrawTile::ToggleTabClicked(int tab) {
  if (tab == tabClicked) return;
  if (LevelEditor* editor = LevelEditor::instance) editor->FadeOutOptionTile();
  // Marked first, so that the old tab going off in the group finds itself still shown.
  if (tab >= 0 && static_cast<std::size_t>(tab) < toggleGroupTab.size())
    if (Toggle* toggle = toggleGroupTab[static_cast<std::size_t>(tab)].Get()) toggle->SetIsOnWithoutNotify(true);
  if (tabClicked >= 0 && static_cast<std::size_t>(tabClicked) < cgScrollView.size())
    Show(cgScrollView[static_cast<std::size_t>(tabClicked)].Get(), false);
  if (tab >= 0 && static_cast<std::size_t>(tab) < cgScrollView.size())
    Show(cgScrollView[static_cast<std::size_t>(tab)].Get(), true);
  // Switching the tools off ends draw or erase mode through their listeners.
  for (Handle<Toggle>& toggle : toggleGroupObject)
    if (Toggle* t = toggle.Get()) t->SetIsOn(false);
  ShowNumberPlatform();
  // Stored last. Until then the old tab's listener calls in with the old number and returns at the
  // first test, so the old tab is not opened again.
  tabClicked = tab;
}

void CanvasDrawTile::ToggleObjectClicked(int toggle) {
  LevelEditor* editor = LevelEditor::instance;
  if (!editor || toggle < 0 || static_cast<std::size_t>(toggle) >= toggleGroupObject.size()) return;
  editor->DestroyPreviewTile();
  editor->FadeOutOptionTile();
  const Toggle* changed = toggleGroupObject[static_cast<std::size_t>(toggle)].Get();
  // The state is read from the toggle itself, because the listener passes on just the index and
  // runs for switching off as well as on.
  const bool on = changed && changed->isOn();
  if (toggle == kDrawToggle)
    editor->selectedTileIndex = on ? LevelEditor::kModeDraw : LevelEditor::kModeIdle;
  else if (toggle == kEraseToggle)
    editor->selectedTileIndex = on ? LevelEditor::kModeErase : LevelEditor::kModeIdle;
}

// ---- Counts --------------------------------------------------------------------------------------------

void CanvasDrawTile::ShowNumberPlatform() {
  const MapInformation* map = Record();
  if (Text* text = txtNumberPlatform.Get()) text->text = Log::Concat("x", map ? map->numberPlatform : 0);
}

bool CanvasDrawTile::CheckIsHavePlatform() {
  const MapInformation* map = Record();
  return map && map->numberPlatform > 0;
}

// What index means depends on the open tab: on an object tab it is an entry of currentObjectCount,
// otherwise it must be kPlatformEntry. Without a palette the call counts as a platform one.
void CanvasDrawTile::SubTile(int index) {
  MapInformation* map = Record();
  if (!map) return;
  const bool objectTab = THIS && THIS->tabClicked != kPlatformTab;
  if (objectTab) {
    auto& owned = map->currentObjectCount;
    // With nothing left to take, the stock stays unchanged and the editor goes idle.
    if (index < 0 || static_cast<std::size_t>(index) >= owned.size() || owned[static_cast<std::size_t>(index)].count <= 0) {
      if (LevelEditor::instance) LevelEditor::instance->selectedTileIndex = LevelEditor::kModeIdle;
      return;
    }
    ElementOption& entry = owned[static_cast<std::size_t>(index)];
    --entry.count;
    THIS->ShowCount(index);
    // A used-up entry leaves both lists at the same index: if entry 2 of 4 goes, the former entry
    // 3 becomes 2 in each. The reference entry is invalid after the erase and must not be read
    // again.
    if (entry.count == 0) {
      THIS->RemoveItem(index);
      owned.erase(owned.begin() + index);
    }
    return;
  }
  if (index != kPlatformEntry || map->numberPlatform <= 0) return;
  --map->numberPlatform;
  if (THIS) {
    THIS->ShowNumberPlatform();
    // Opening the object tab also switches the tools off, and with them draw mode.
    if (map->numberPlatform == 0) THIS->ToggleTabClicked(kFirstObjectTab);
  }
  // Without the palette's tools the editor's own mode ends with the last block.
  if (map->numberPlatform == 0 && LevelEditor::instance &&
      LevelEditor::instance->selectedTileIndex == LevelEditor::kModeDraw)
    LevelEditor::instance->selectedTileIndex = LevelEditor::kModeIdle;
}

// Returns a tile to the stock. Start and end points are not counted in it, so they change nothing.
void CanvasDrawTile::AddTile(const Tile& tile) {
  MapInformation* map = Record();
  if (!map) return;
  if (tile.typeTile == static_cast<int>(TypeTile::PointAppear) || tile.typeTile == static_cast<int>(TypeTile::PointEnd))
    return;
  if (tile.typeTile == static_cast<int>(TypeTile::Block)) {
    ++map->numberPlatform;
    if (THIS) THIS->ShowNumberPlatform();
    return;
  }
  auto& owned = map->currentObjectCount;
  auto entry = std::find_if(owned.begin(), owned.end(),
                            [&](const ElementOption& o) { return o.id == tile.typeTile && o.level == tile.lv; });
  if (entry != owned.end()) {
    ++entry->count;
    if (THIS) THIS->ShowCount(static_cast<int>(entry - owned.begin()));
    return;
  }
  // The entry comes first, because CreateItem reads it from the record. With 4 entries before, the
  // new one has index 4 and its item goes to the end of the list.
  owned.emplace_back(tile.typeTile, tile.lv, 1);
  if (THIS) THIS->CreateItem(static_cast<int>(owned.size()) - 1);
}

}  // namespace game

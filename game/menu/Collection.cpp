/*
 * Runs a page with two tabs of pooled tiles, one for the entries the player owns and one for the
 * kinds of the catalogue, together with a detail page, an upgrade dialog and a sale dialog. Init
 * builds both tile lists; a pressed tile then leads to ClickUnit or ClickUnitCollection, which
 * fill the detail page. The upgrade and sale steps work on the entry at indexShow, so ClickUnit
 * has to choose one first. The code here adds to and removes from ownedTiles_ in step with the
 * hub's currentObjectCount, because one index addresses both. Upgrades and sales change that list
 * in place, refresh the tiles concerned and save the map.
 */
#include "game/menu/Collection.hpp"

#include <algorithm>
#include <set>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/ObjTag.hpp"
#include "game/frame/ObjectPooling.hpp"
#include "game/frame/SoundController.hpp"
#include "game/menu/ListViews.hpp"
#include "game/menu/MenuCalls.hpp"
#include "game/menu/TopPanelController.hpp"
#include "game/menu/TrapEnemyCollection.hpp"
#include "game/menu/TrapEnemyHave.hpp"

namespace game {

using namespace ListViews;

namespace {
DatabaseManager* Db() {
  return Master::DataBase.Get();
}

// Points at the hub's own list, not a copy, so edits through it change the player's data. Null
// without a data hub, which callers must test.
std::vector<ElementOption>* Owned() {
  DatabaseManager* db = Db();
  return db ? &db->mapInformation.currentObjectCount : nullptr;
}

using menu_calls::Click;

void Effect(AudioClip SoundController::*clip) {
  if (SoundController* sound = SoundController::THIS.Get()) sound->PlayEffect(sound->*clip);
}

void SaveMap() {
  if (DatabaseManager* db = Db()) db->SaveDataMap();
}

// Without a data hub this yields a default object rather than failing, so callers can go straight
// on to ask valid().
PlaceableStats StatsOf(int kind) {
  const DatabaseManager* db = Db();
  return db ? PlaceableStats::Of(*db, kind) : PlaceableStats{};
}

bool Shown(const Handle<CanvasGroup>& group) {
  const CanvasGroup* g = group.Get();
  return g && g->alpha != 0;
}

void SetUsable(const Handle<Button>& button, bool usable) {
  if (Button* b = button.Get()) b->interactable = usable;
}

void ShowIcon(const Handle<Image>& image, int kind) {
  SetSprite(image, Sprites(&Master::sprEnemys), kind);
}

// The share is a fraction: 0.25 is formatted as 25. The percent sign is left to the caller.
std::string Percent(float share) {
  return Number(share * 100);
}

// "<sprite=3>{0}% *HP/sec" and its kin: a trap's hit as a share of the mecha's health.
std::string TrapAttack(float share) {
  return "<sprite=3>" + Percent(share) + "% *HP/sec";
}
}  // namespace

void Collection::Awake() {
  THIS = this;
}

// Clears the global handle only while it still names this object, so a newer page that registered
// itself in Awake is not unregistered by the old one going away.
void Collection::OnDestroy() {
  if (THIS.Get() == this) THIS.Reset();
}

// The pointer leads into the vector, so it is good only until an entry is added or removed.
// Callers must read what they need before RemoveEntry or a push_back. An indexShow that no longer
// fits the list gives null.
ElementOption* Collection::elementUnit() {
  std::vector<ElementOption>* owned = Owned();
  if (!owned || indexShow < 0 || indexShow >= static_cast<int>(owned->size())) return nullptr;
  return &(*owned)[static_cast<std::size_t>(indexShow)];
}

// Below the last level an entry needs a level price; from the last level on it needs an evolve
// price above zero. ShowInfoUpgrade and UpgradeUnit dereference LevelUpPrice without testing it,
// and rely on this check having passed first.
bool Collection::CanUpgrade(const ElementOption& entry) const {
  const DatabaseManager* db = Db();
  const PlaceableStats stats = StatsOf(entry.id);
  if (!db || !stats.valid() || stats.LastLevel() == 0) return false;
  if (entry.level < stats.LastLevel()) return stats.LevelUpPrice(entry.level).has_value();
  return stats.EvolvePrice(*db) > 0;
}

// ---- Building the page ----

void Collection::Init() {
  listItemTiles.clear();
  ownedTiles_.clear();
  catalogueTiles_.clear();
  std::vector<ElementOption>* owned = Owned();
  ObjectPooling* pool = Master::ObjectPoolingMaster.Get();
  if (!owned || !pool) {
    Log::Error("collection: ", owned ? "no pool for its tiles" : "no data hub");
    return;
  }
  std::set<int> kinds;
  for (std::size_t entry = 0; entry < owned->size(); ++entry) {
    // Only kinds whose tile could be made are noted, and the owned entries go first because the
    // catalogue tiles below are told whether their kind is in this set.
    if (AddOwnedTile(static_cast<int>(entry))) kinds.insert((*owned)[entry].id);
  }
  GameObject* list = parrentCollection.Get();
  for (int kind = kFirstKind; kind <= kLastKind; ++kind) {
    GameObject* object = pool->GetPooledObject(ObjTag::itemCollection);
    TrapEnemyCollection* tile = object ? object->GetComponent<TrapEnemyCollection>() : nullptr;
    if (!tile || !list) {
      Log::Error("collection: no catalogue tile for kind ", kind);
      // A kind without a tile is skipped, so a position in catalogueTiles_ need not match a kind.
      // This is why each tile's callback captures its kind instead of an index.
      continue;
    }
    object->transform().SetParent(&list->transform(), false);
    object->transform().SetAsLastSibling();
    tile->SetUp(kind, kinds.count(kind) != 0);
    tile->Bind([this, kind] { ClickUnitCollection(kind); });
    object->SetActive(true);
    catalogueTiles_.emplace_back(tile);
    listItemTiles.emplace_back(object);
  }
  FitContent(parrentHaving, ownedTiles_.size());
  FitContent(parrentCollection, catalogueTiles_.size());
  if (Toggle* have = toggleTabHave.Get()) {
    // Old listeners go first, otherwise a second Init would make one press switch the tab twice.
    have->onValueChanged.RemoveAllListeners();
    have->onValueChanged.AddListener(*this, [this](bool on) {
      // A change of tab can notify both toggles, one going off and one coming on; only the one
      // coming on acts.
      if (on) ToggleChangeTab(0);
    });
  }
  if (Toggle* all = toggleTabCollection.Get()) {
    all->onValueChanged.RemoveAllListeners();
    all->onValueChanged.AddListener(*this, [this](bool on) {
      if (on) ToggleChangeTab(1);
    });
  }
}

TrapEnemyHave* Collection::AddOwnedTile(int entry) {
  std::vector<ElementOption>* owned = Owned();
  ObjectPooling* pool = Master::ObjectPoolingMaster.Get();
  GameObject* list = parrentHaving.Get();
  GameObject* object = pool ? pool->GetPooledObject(ObjTag::itemUsed) : nullptr;
  TrapEnemyHave* tile = object ? object->GetComponent<TrapEnemyHave>() : nullptr;
  if (!owned || !tile || !list) {
    Log::Error("collection: no tile for owned entry ", entry);
    ownedTiles_.emplace_back();  // stays beside its entry, so the others keep theirs
    return nullptr;
  }
  object->transform().SetParent(&list->transform(), false);
  // The new tile is not in ownedTiles_ yet, so the size is the index it is about to take, and the
  // order on screen follows the order of the entries.
  object->transform().SetSiblingIndex(static_cast<int>(ownedTiles_.size()));
  tile->SetUp((*owned)[static_cast<std::size_t>(entry)]);
  Handle<TrapEnemyHave> self(tile);
  // The tile finds its entry when pressed: entries before it may have left the list meanwhile.
  tile->Bind([this, self] {
    // A tile made for entry 4 finds itself at 3 once entry 1 has been removed, and so opens the
    // right entry.
    const auto found = std::find(ownedTiles_.begin(), ownedTiles_.end(), self);
    if (found != ownedTiles_.end()) ClickUnit(static_cast<int>(found - ownedTiles_.begin()));
  });
  object->SetActive(true);
  ownedTiles_.push_back(self);
  listItemTiles.insert(listItemTiles.begin() + static_cast<std::ptrdiff_t>(ownedTiles_.size() - 1), object);
  return tile;
}

TrapEnemyHave* Collection::TileAt(int entry) const {
  return entry >= 0 && entry < static_cast<int>(ownedTiles_.size()) ? ownedTiles_[static_cast<std::size_t>(entry)].Get()
                                                                   : nullptr;
}

// Takes the entry out of the player's list and its tile out of the page at the same index, so
// later tiles still line up with their entries. Does not save; the callers do that once their
// whole change is made.
void Collection::RemoveEntry(int entry) {
  std::vector<ElementOption>* owned = Owned();
  if (!owned || entry < 0 || entry >= static_cast<int>(owned->size())) return;
  owned->erase(owned->begin() + entry);
  if (entry >= static_cast<int>(ownedTiles_.size())) return;
  // Copied before the erase, which destroys the element in the vector, because the tile is still
  // needed to leave listItemTiles and be deactivated.
  const Handle<TrapEnemyHave> tile = ownedTiles_[static_cast<std::size_t>(entry)];
  ownedTiles_.erase(ownedTiles_.begin() + entry);
  if (TrapEnemyHave* t = tile.Get()) {
    std::erase(listItemTiles, Handle<GameObject>(&t->gameObject()));
    t->Deactive();
  }
  FitContent(parrentHaving, ownedTiles_.size());
}

// The grid's content grows with its tiles, so the scroll view reaches the last row.
void Collection::FitContent(const Handle<GameObject>& parent, std::size_t tiles) {
  GameObject* list = parent.Get();
  RectTransform* rect = list ? list->GetComponent<RectTransform>() : nullptr;
  GridLayoutGroup* grid = list ? list->GetComponent<GridLayoutGroup>() : nullptr;
  if (!rect || !grid || grid->columns < 1) return;
  // Rounds up to whole rows: 7 tiles in 3 columns give (7 + 3 - 1) / 3 = 3 rows, and 0 tiles give
  // none. The check for at least one column above keeps this from dividing by zero.
  const std::size_t rows = (tiles + static_cast<std::size_t>(grid->columns) - 1) / static_cast<std::size_t>(grid->columns);
  rect->SetSizeDelta({rect->sizeDelta().x, grid->padding * 2 + rows * (grid->cellSize.y + grid->spacing.y)});
}

// Sets the toggles without notifying, so ToggleChangeTab and its Click do not run as if the player
// had pressed; ShowTab then has to be called directly.
void Collection::DefaultSetting() {
  if (Toggle* have = toggleTabHave.Get()) have->SetIsOnWithoutNotify(true);
  if (Toggle* all = toggleTabCollection.Get()) all->SetIsOnWithoutNotify(false);
  ShowTab(0);
}

void Collection::ToggleChangeTab(int index) {
  Click();
  ShowTab(index);
}

// Any index other than 1 counts as the owned tab. The hidden group also stops taking input, since
// alpha alone would leave it pressable.
void Collection::ShowTab(int index) {
  tab_ = index == 1 ? 1 : 0;
  for (auto [group, on] : {std::pair{cgHaving.Get(), tab_ == 0}, std::pair{cgCollection.Get(), tab_ == 1}}) {
    if (!group) continue;
    group->alpha = on ? 1.0f : 0.0f;
    group->blocksRaycasts = on;
    group->interactable = on;
  }
  SetActive(objGetIt, tab_ == 1);
  Button* prev = btnPrev.Get();
  Button* next = btnNext.Get();
  if (!prev || !next) return;
  // Both tabs share these two buttons. Without clearing them, one press would step through the
  // owned entries and the catalogue at once.
  prev->onClick.RemoveAllListeners();
  next->onClick.RemoveAllListeners();
  if (tab_ == 0) {
    prev->onClick.AddListener(*this, [this] { PrevHaving(); });
    next->onClick.AddListener(*this, [this] { NextHaving(); });
  } else {
    prev->onClick.AddListener(*this, [this] { PrevCollection(); });
    next->onClick.AddListener(*this, [this] { NextCollection(); });
  }
}

// ---- The detail page ----

void Collection::ShowFigure(int kind) {
  auto figure = [this](int k) -> GameObject* {
    return k > 0 && k < static_cast<int>(objShowObjects.size()) ? objShowObjects[static_cast<std::size_t>(k)].Get()
                                                                 : nullptr;
  };
  if (GameObject* old = figure(indexObjectActive)) old->SetActive(false);
  indexObjectActive = kind;
  if (GameObject* shown = figure(kind)) shown->SetActive(true);
}

void Collection::SetBrowse(bool prevUsable, bool nextUsable) {
  SetUsable(btnPrev, prevUsable);
  SetUsable(btnNext, nextUsable);
}

// Fills the detail texts for an enemy or a trap. A trap has no health line, and one without levels
// shows neither attack nor level. With isMaxLevel, level 5 reads "Lv MAX:5", otherwise "Lv.5".
// Without a row the stons read 0 and the type falls back to ground.
void Collection::ShowStats(const PlaceableStats& stats, int level, bool isMaxLevel) {
  const std::string levelText = isMaxLevel ? "Lv MAX:" + std::to_string(level) : "Lv." + std::to_string(level);
  if (stats.IsEnemy()) {
    SetText(txtName, stats.creep->EnemyName);
    SetText(txtAttack, "<sprite=3>" + Number(stats.Damage(level)));
    SetText(txtHealth, "<sprite=4>" + Number(stats.Health(level)));
    SetText(txtLevel, levelText);
  } else {
    SetText(txtName, stats.trap ? stats.trap->TrapName : "");
    const bool levels = stats.LastLevel() > 0;
    SetText(txtAttack, levels ? TrapAttack(stats.DamePerSec(level)) : "");
    SetText(txtLevel, levels ? levelText : "");
    SetText(txtHealth, "");
  }
  const UpGradeObject* row = stats.row;
  SetText(txtStons, "<sprite=8>STONS:" + std::to_string(row ? row->Stons : 0));
  if (row) SetSprite(imgFlyGround, Sprites(&Master::sprTypeEnemy_Trap), row->typeFlyGround);
  SetText(txtInfor, row ? row->InforObject : "");
  SetText(txtType, row && row->typeFlyGround != 0 ? "FLY UNIT" : "GROUND UNIT");
}

// Pushes the page only while it is hidden. Browsing and the refresh after an upgrade come through
// here with the page already open, and would otherwise stack it again.
void Collection::ShowPage() {
  if (!Shown(cgPopupInfo)) Master::PushStack(cgPopupInfo.Get(), ClassStack::kPage);
}

// Selects an owned entry and shows it. indexShow is set before the stats are checked, so the
// selection moves even when the kind has no valid stats; the upgrade button is then hidden and the
// texts stay as they were. With three entries, entry 0 can only browse forward and entry 2 only
// back.
void Collection::ClickUnit(int entry) {
  std::vector<ElementOption>* owned = Owned();
  if (!owned || entry < 0 || entry >= static_cast<int>(owned->size())) return;
  const ElementOption& e = (*owned)[static_cast<std::size_t>(entry)];
  SetActive(objBtnSell, true);
  indexShow = entry;
  SetBrowse(entry > 0, entry + 1 < static_cast<int>(owned->size()));
  ShowFigure(e.id);
  upgrade = StatsOf(e.id);
  if (!upgrade.valid()) {
    SetActive(objBtnUpgrade, false);
    return;
  }
  ShowStats(upgrade, e.level, false);
  SetActive(objBtnUpgrade, CanUpgrade(e));
  ShowPage();
}

// Shows a kind at its last level. The sale and upgrade buttons are hidden because they act on
// indexShow, which still names the last owned entry chosen; this path moves kindShown_ only.
void Collection::ClickUnitCollection(int kind) {
  if (kind < kFirstKind || kind > kLastKind) return;
  SetActive(objBtnSell, false);
  SetActive(objBtnUpgrade, false);
  kindShown_ = kind;
  ShowFigure(kind);
  SetBrowse(kind > kFirstKind, kind < kLastKind);
  upgrade = StatsOf(kind);
  if (!upgrade.valid()) return;
  ShowStats(upgrade, upgrade.LastLevel(), true);
  ShowPage();
}

void Collection::NextHaving() {
  std::vector<ElementOption>* owned = Owned();
  if (owned && indexShow + 1 < static_cast<int>(owned->size())) ClickUnit(indexShow + 1);
}

void Collection::PrevHaving() {
  if (indexShow > 0 && Owned()) ClickUnit(indexShow - 1);
}

void Collection::NextCollection() {
  Click();
  if (kindShown_ < kLastKind) ClickUnitCollection(kindShown_ + 1);
}

void Collection::PrevCollection() {
  Click();
  if (kindShown_ > kFirstKind) ClickUnitCollection(kindShown_ - 1);
}

// ---- Upgrade and evolve ----

void Collection::ShowInfoUpgrade() {
  const ElementOption* e = elementUnit();
  const DatabaseManager* db = Db();
  if (!e || !db || !CanUpgrade(*e)) return;
  const PlaceableStats stats = StatsOf(e->id);
  const int level = e->level;
  ShowIcon(imgBeforeUpgrade, e->id);
  // After: level + 1 of the kind, or level 1 of the next kind.
  PlaceableStats after = stats;
  int afterLevel = level + 1;
  if (level < stats.LastLevel()) {
    const int price = *stats.LevelUpPrice(level);
    SetText(txtCostUpgrade, stats.IsEnemy() ? "<color=green>UPGRADE COST:</color><sprite=1>" + std::to_string(price)
                                            : "Upgrade cost:</color><sprite=1>" + std::to_string(price));
    ShowIcon(imgAfterUpgrade, e->id);
  } else {
    after = StatsOf(e->id + 1);
    afterLevel = 1;
    SetText(txtCostUpgrade, "Upgrade cost:</color><sprite=0>" + std::to_string(stats.EvolvePrice(*db)));
    ShowIcon(imgAfterUpgrade, e->id + 1);
  }
  if (stats.IsEnemy())
    SetText(txtInforUpgrade, "<sprite=3>" + Number(stats.Damage(level)) + ">" + Number(after.Damage(afterLevel)) +
                                 "\n<sprite=4>" + Number(stats.Health(level)) + ">" + Number(after.Health(afterLevel)));
  else
    SetText(txtInforUpgrade, "<sprite=3>" + Percent(stats.DamePerSec(level)) + "%>" +
                                 Percent(after.DamePerSec(afterLevel)) + "% *HP/sec");
  Master::PushStack(cgUpgradeObject.Get(), ClassStack::kPopup);
}

// Upgrades one unit of the shown entry, not the whole entry: from three units at level 2, two stay
// and one moves to level 3. Level-ups are paid in Coins, evolutions in Gems. Every check comes
// before the first change, so a refusal leaves the units and the wallet as they were.
void Collection::UpgradeUnit() {
  Click();
  DatabaseManager* db = Db();
  TopPanelController* wallet = Master::m_TopPanelController.Get();
  ElementOption* e = elementUnit();
  if (!db || !wallet || !e || !CanUpgrade(*e)) {
    SaveMap();
    return;
  }
  const PlaceableStats stats = StatsOf(e->id);
  const bool levelUp = e->level < stats.LastLevel();
  const int price = levelUp ? *stats.LevelUpPrice(e->level) : stats.EvolvePrice(*db);
  const int balance = levelUp ? db->userData.Coins : db->userData.Gems;
  if (price < 0 || balance < price) {
    Master::PushStack(cgNotEnougtResource.Get(), ClassStack::kPopup);
    SaveMap();
    return;
  }
  Effect(&SoundController::creepTrapUpgradeAudio);
  Master::BackClick(false);  // the confirmation

  // Built before the source entry is touched, because RemoveEntry leaves e dangling.
  const ElementOption target(levelUp ? e->id : e->id + 1, levelUp ? e->level + 1 : 1, 1);
  // One unit out of the entry ...
  if (e->count > 1) {
    e->count -= 1;
    if (TrapEnemyHave* tile = TileAt(indexShow)) tile->SetUp(*e);
  } else {
    RemoveEntry(indexShow);
  }
  // ... and into the first entry of its new kind and level, or a new one at the end.
  std::vector<ElementOption>& owned = db->mapInformation.currentObjectCount;
  // Searched after the removal, so the index fits the shortened list: a match at 4 is found at 3
  // when entry 2 has just gone. The source entry cannot match, as its level or kind differs from
  // the target's.
  const auto found = std::find_if(owned.begin(), owned.end(), [&](const ElementOption& o) {
    return o.id == target.id && o.level == target.level;
  });
  // When nothing matches, this equals the list's size, which is the index push_back will give the
  // new entry. It is taken first because push_back invalidates found.
  int shown = static_cast<int>(found - owned.begin());
  if (found != owned.end()) {
    found->count += 1;
    if (TrapEnemyHave* tile = TileAt(shown)) tile->SetUp(*found);
  } else {
    owned.push_back(target);
    // Reads the entry from the list, so it has to follow the push_back.
    AddOwnedTile(shown);
    FitContent(parrentHaving, ownedTiles_.size());
  }
  // The unit is saved before the price leaves the wallet, in the same frame.
  db->SaveDataMap();
  if (levelUp)
    wallet->DecreaseGold(price);
  else
    wallet->DecreaseGem(price);

  // Moves the selection to the entry that received the unit, so a further upgrade continues with
  // that unit.
  ClickUnit(shown);
  if (SkeletonAnimation* fx = skeletonFx.Get()) fx->state().SetAnimation(0, levelUp ? "Lvup" : "Rankup", false);
  Effect(levelUp ? &SoundController::upgradeAudio : &SoundController::starUpgradeAudio);
}

// ---- Sale ----

void Collection::ClickSellObject() {
  const ElementOption* e = elementUnit();
  if (!e) return;
  numberSell = 1;
  SetText(txtNumberSell, "1");
  SetText(txtTotalSell, "x" + std::to_string(e->count));
  SetUsable(btnAddSell, e->count > 1);
  SetUsable(btnSubSell, false);
  ShowIcon(imgSell, e->id);
  const PlaceableStats stats = StatsOf(e->id);
  if (stats.IsEnemy()) {
    SetText(txtLevelSell, "Lv." + std::to_string(e->level));
    SetText(txtStatsSell, "<sprite=3>" + Number(stats.Damage(e->level)) + "  <sprite=4>" +
                              Number(stats.Health(e->level)));
  } else {
    const bool levels = stats.LastLevel() > 0;
    SetText(txtLevelSell, levels ? "Lv." + std::to_string(e->level) : "");
    SetText(txtStatsSell, levels ? TrapAttack(stats.DamePerSec(e->level)) : "");
  }
  SetText(txtPriceSell, std::to_string(stats.SalePrice()) + "<sprite=1>");
  Master::PushStack(cgSellObject.Get(), ClassStack::kPopup);
}

// Shows the total for the chosen number and keeps the buttons within 1 and count. With 3 units at
// a price of 20, choosing 3 shows 60, disables adding and leaves subtracting usable.
void Collection::ShowSellCount(int count) {
  SetText(txtNumberSell, std::to_string(numberSell));
  const ElementOption* e = elementUnit();
  SetText(txtPriceSell, std::to_string(numberSell * (e ? StatsOf(e->id).SalePrice() : 0)) + "<sprite=1>");
  SetUsable(btnAddSell, numberSell < count);
  SetUsable(btnSubSell, numberSell > 1);
}

void Collection::AddSell() {
  Click();
  const ElementOption* e = elementUnit();
  if (!e || numberSell >= e->count) return;
  numberSell += 1;
  ShowSellCount(e->count);
}

void Collection::SubSell() {
  Click();
  const ElementOption* e = elementUnit();
  if (!e || numberSell < 2) return;
  numberSell -= 1;
  ShowSellCount(e->count);
}

// Sells the chosen number of units. The range is tested again here, since the entry may have
// changed after the number was picked.
void Collection::ConfirmSellObject() {
  Click();
  DatabaseManager* db = Db();
  TopPanelController* wallet = Master::m_TopPanelController.Get();
  ElementOption* e = elementUnit();
  if (!db || !wallet || !e || numberSell < 1 || numberSell > e->count) return;
  const int gold = numberSell * StatsOf(e->id).SalePrice();
  // At once, not after the flying effect: the gold and the units leaving are saved in one frame.
  wallet->IncreaseGold(gold, false, nullptr);
  // Decided while e is still valid and numberSell still holds the sold amount; after RemoveEntry
  // the pointer must not be read, and the number is reset below.
  const bool whole = numberSell == e->count;
  if (whole) {
    RemoveEntry(indexShow);
  } else {
    e->count -= numberSell;
    if (TrapEnemyHave* tile = TileAt(indexShow)) tile->SetUp(*e);
  }
  numberSell = 1;
  db->SaveDataMap();
  // Closes the sale dialog. After a partial sale the detail page stays open, because its entry
  // still exists at the same index.
  Master::BackClick(false);
  if (whole) Master::BackClick(false);  // the detail page of an entry that is gone
}

void Collection::GetItNow() {
  Click();
  Master::PushStack(cgGacha.Get(), ClassStack::kPage);
}

}  // namespace game

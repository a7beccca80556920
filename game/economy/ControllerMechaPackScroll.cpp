/*
 * Shows the packs of the loaded database as full-width pages of a recycling list and keeps the two
 * arrow buttons in step with the page in view. The list calls back for the count, for a bare page
 * and for the data to put on it, so a page is built apart from the pack it shows. The current page
 * is not stored: it is worked out from the scroll offset and the page step. The arrows are set
 * both by the button handlers and by Scrolled, which runs on each scroll event.
 */
#include "game/economy/ControllerMechaPackScroll.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/economy/CellViewMechaPack.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/SoundController.hpp"
#include "game/menu/ListViews.hpp"
#include "game/menu/MenuCalls.hpp"

namespace game {

namespace {
using menu_calls::Click;
void SetInteractable(const Handle<Button>& button, bool on) {
  if (Button* b = button.Get()) b->interactable = on;
}
// The pointer looks into the database's own list, so callers fetch it anew on each call instead of
// keeping it. It is null while there is no database, which counts as no packs.
const std::vector<MechaPack>* Packs() {
  const DatabaseManager* db = Master::DataBase.Get();
  return db ? &db->listMechaPack : nullptr;
}
}  // namespace

void ControllerMechaPackScroll::Start() {
  ScrollListController::Start();
  if (RecyclingList* l = list.Get()) {
    l->snapping = true;
    l->scrolled.AddListener(*this, [this] { Scrolled(); });
  }
}

void ControllerMechaPackScroll::ShowData() {
  Reload(0);
  // Sets the arrows directly, so they are right even if Reload raises no scroll event.
  Scrolled();
}

int ControllerMechaPackScroll::GetNumberOfCells(RecyclingList&) {
  const auto* packs = Packs();
  return packs ? static_cast<int>(packs->size()) : 0;
}

GameObject& ControllerMechaPackScroll::CreateCellView(RecyclingList& l) {
  using namespace ListViews;
  GameObject& page = UiBuilder::Element(l.transform(), "Page", {0, 0}, {kPageSize, 420});
  CellViewMechaPack& view = page.AddComponent<CellViewMechaPack>();
  view.sprPack = &RowImage(page, "sprPack", {-250, 20}, {300, 300});
  view.txtName = &RowText(page, "txtName", {150, 160}, {400, 44});
  view.txtGolds = &RowText(page, "txtGolds", {150, 100});
  view.txtGems = &RowText(page, "txtGems", {150, 60});
  view.txtInfor = &RowText(page, "txtInfor", {150, 10});
  GameObject& stars = UiBuilder::Element(page.transform(), "Stars", {150, -30}, {250, 40});
  // The five stars stand 50 apart around the middle: k = 0 gives x = -100, k = 2 gives 0 and k = 4
  // gives 100.
  for (std::size_t k = 0; k < view.objStar.size(); ++k) {
    Image& star = UiBuilder::AddImage(stars.transform(), "Star" + std::to_string(k), {1, 0.85f, 0.2f, 1},
                                      {-100.0f + 50.0f * static_cast<float>(k), 0}, {36, 36});
    star.raycastTarget = false;
    view.objStar[k] = &star.gameObject();
  }
  view.txtOldPrice = &RowText(page, "txtOldPrice", {60, -90}, {160, 36});
  Button& buy = UiBuilder::AddButton(page.transform(), "ButtonBuy", "", {240, -90}, {180, 56});
  // The price goes into the text under the buy button, which is why that button gets an empty
  // caption.
  view.txtPrice = buy.gameObject().GetComponentInChildren<Text>();
  CellViewMechaPack* v = &view;
  buy.onClick.AddListener(view, [v] { v->BuyMechaPack_OnClick(); });
  UiBuilder::AddButton(page.transform(), "ButtonClose", "Close", {0, -170}, {160, 48})
      .onClick.AddListener(view, [v] { v->ClosePack(); });
  return page;
}

void ControllerMechaPackScroll::SetCellView(RecyclingList&, GameObject& cell, int index) {
  const auto* packs = Packs();
  CellViewMechaPack* view = cell.GetComponent<CellViewMechaPack>();
  if (!packs || !view || index < 0 || index >= static_cast<int>(packs->size())) return;
  view->SetData((*packs)[static_cast<std::size_t>(index)]);
}

int ControllerMechaPackScroll::CurrentPage() const {
  const RecyclingList* l = list.Get();
  const ScrollRect* s = l ? l->scrollRect() : nullptr;
  if (!s || l->numberOfCells() == 0) return 0;
  const float step = kPageSize + l->spacing;
  // Rounds to the nearest page: with no spacing the step is 930, so an offset of 400 gives page 0
  // and 1400 (1.51 steps) gives page 2. The early return for an empty list keeps the upper bound
  // of the clamp from being -1.
  return std::clamp(static_cast<int>(std::lround(s->scrollOffset().x / step)), 0, l->numberOfCells() - 1);
}

bool ControllerMechaPackScroll::PageVisible(int page) const {
  const RecyclingList* l = list.Get();
  const ScrollRect* s = l ? l->scrollRect() : nullptr;
  if (!s) return false;
  const float step = kPageSize + l->spacing;
  const float at = s->scrollOffset().x;
  // The margin of 1 keeps a page that only touches the edge from counting. With a step of 930,
  // page 1 is visible for offsets above 1 and below 1859.
  return at < (static_cast<float>(page) + 1) * step - 1 && at + kPageSize > static_cast<float>(page) * step + 1;
}

void ControllerMechaPackScroll::JumpTo(int page) {
  if (RecyclingList* l = list.Get()) l->JumpToIndex(page);
}

void ControllerMechaPackScroll::NextPack() {
  Click();
  SetInteractable(btnPrevPack, true);
  const int last = list.Get() ? std::max(0, list.Get()->numberOfCells() - 1) : 0;
  const int target = std::min(CurrentPage() + 1, last);
  if (target == last) SetInteractable(btnNextPack, false);
  JumpTo(target);
  // Scrolled turns this button off while page 0 is still partly in view, so it is turned on again
  // after the wait. The callback holds the button by handle, not through this object.
  Master::WaitAndDo(kButtonWait, [prev = btnPrevPack] { SetInteractable(prev, true); }, this);
}

void ControllerMechaPackScroll::PrevPack() {
  Click();
  const int target = std::max(CurrentPage() - 1, 0);
  if (target == 0) SetInteractable(btnPrevPack, false);
  JumpTo(target);
  Master::WaitAndDo(kButtonWait, [next = btnNextPack] { SetInteractable(next, true); }, this);
}

// Page 0 is tested first, so while two pages share the view the start of the list wins: with two
// packs at offset 400 previous is off and next is on. At offset 930 only page 1 is visible and the
// two swap. For an empty list at offset 0 last is -1 and both go off.
void ControllerMechaPackScroll::Scrolled() {
  const int last = list.Get() ? list.Get()->numberOfCells() - 1 : 0;
  if (PageVisible(0)) {
    SetInteractable(btnPrevPack, false);
    SetInteractable(btnNextPack, last > 0);
    return;
  }
  SetInteractable(btnNextPack, !PageVisible(last));
  SetInteractable(btnPrevPack, true);
}

}  // namespace game

/*
 * Lists the raids that the hub keeps in managerRevenger. ShowData asks for them and returns at
 * once; the reply decides between the "no history" object and a reload, after which the count and
 * the rows are read straight from the hub's list. Nothing is copied here, so a change to that list
 * needs a new Reload before the rows match it.
 */
#include "game/menu/ControllerListPlayerAttack.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/menu/CellViewRevenge.hpp"
#include "game/menu/ListViews.hpp"

namespace game {

using namespace ListViews;

void ControllerListPlayerAttack::ShowData() {
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  // The reply can arrive after the page is gone, so the callback holds a handle and looks the
  // controller up again instead of keeping this.
  db->GetListAttackPlayer([self = Handle<ControllerListPlayerAttack>(this)](bool ok) {
    ControllerListPlayerAttack* controller = self.Get();
    if (!controller) return;
    if (!ok) {
      // The list that was shown stays; the reply's error is logged by the request.
      Log::Error("revenge list: the raids could not be read");
      SetActive(controller->objNoHistory, true);
      return;
    }
    // The hub is looked up again too, since the pointer taken before the request may be stale by
    // now.
    const DatabaseManager* hub = Master::DataBase.Get();
    const bool empty = !hub || hub->managerRevenger.listAttackPlayer.empty();
    SetActive(controller->objNoHistory, empty);
    controller->Reload(empty ? -1 : 0);
  });
}

int ControllerListPlayerAttack::GetNumberOfCells(RecyclingList&) {
  const DatabaseManager* db = Master::DataBase.Get();
  return db ? static_cast<int>(db->managerRevenger.listAttackPlayer.size()) : 0;
}

GameObject& ControllerListPlayerAttack::CreateCellView(RecyclingList& l) {
  GameObject& row = Row(l, kRowHeight);
  CellViewRevenge& view = row.AddComponent<CellViewRevenge>();
  view.imgResult = &RowImage(row, "imgResult", {-380, 0}, {100, 100});
  view.txtName = &RowText(row, "txtName", {-160, 40});
  view.txtLost = &RowText(row, "txtLost", {-160, -20});
  view.txtPointLost = &RowText(row, "txtPointLost", {120, 40}, {240, 36});
  view.imgRank = &RowImage(row, "imgRank", {120, -20}, {60, 60});
  view.txtRankPoint = &RowText(row, "txtRankPoint", {200, -20}, {120, 36});
  CellViewRevenge* v = &view;
  // The press is bound once, to the row's view and not to a raid, so a row filled again by
  // SetCellView needs no new listener.
  UiBuilder::AddButton(row.transform(), "ButtonAttack", "Revenge", {360, 0}, {160, 60})
      .onClick.AddListener(view, [v] { v->Check_Online(); });
  return row;
}

void ControllerListPlayerAttack::SetCellView(RecyclingList&, GameObject& cell, int index) {
  const DatabaseManager* db = Master::DataBase.Get();
  CellViewRevenge* view = cell.GetComponent<CellViewRevenge>();
  if (!db || !view || index < 0 || index >= static_cast<int>(db->managerRevenger.listAttackPlayer.size())) return;
  view->SetData(db->managerRevenger.listAttackPlayer[index]);
}

}  // namespace game

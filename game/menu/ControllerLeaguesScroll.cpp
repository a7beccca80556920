/*
 * Feeds the league list from the hub's rankOfGame table. ShowData turns the player's points into a
 * league index and reloads the list with it; the list then takes its length from GetNumberOfCells,
 * gets rows built by CreateCellView and has them filled by SetCellView. A row is built without any
 * league data, so it can be filled again for another index.
 */
#include "game/menu/ControllerLeaguesScroll.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/menu/CellViewLeagues.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/menu/ListViews.hpp"

namespace game {

using namespace ListViews;

void ControllerLeaguesScroll::ShowData() {
  const DatabaseManager* db = Master::DataBase.Get();
  Reload(db ? db->GetRankPlayer(db->userData.userPoint) : -1);
}

int ControllerLeaguesScroll::GetNumberOfCells(RecyclingList&) {
  const DatabaseManager* db = Master::DataBase.Get();
  return db ? static_cast<int>(db->rankOfGame.size()) : 0;
}

GameObject& ControllerLeaguesScroll::CreateCellView(RecyclingList& l) {
  GameObject& row = Row(l, kRowHeight);
  CellViewLeagues& view = row.AddComponent<CellViewLeagues>();
  view.imgBackground = &RowImage(row, "imgBackground", {0, 0}, {900, kRowHeight - 10});
  view.imgRank = &RowImage(row, "imgRank", {-320, 0}, {160, 160});
  view.txtName = &RowText(row, "txtName", {-60, 60});
  view.txtBounds = &RowText(row, "txtBounds", {-60, 0});
  // The bonus text is a child of objBonus, so switching that object on or off takes the text
  // along.
  GameObject& bonus = UiBuilder::Element(row.transform(), "objBonus", {280, 0}, {260, 200});
  view.txtBonus = &UiBuilder::AddText(bonus.transform(), "txtBonus", "", {0, 0}, {260, 200}, 22);
  view.objBonus = &bonus;
  return row;
}

void ControllerLeaguesScroll::SetCellView(RecyclingList&, GameObject& cell, int index) {
  const DatabaseManager* db = Master::DataBase.Get();
  CellViewLeagues* view = cell.GetComponent<CellViewLeagues>();
  if (!db || !view || index < 0 || index >= static_cast<int>(db->rankOfGame.size())) return;
  view->SetData(db->rankOfGame[index], index);
}

}  // namespace game

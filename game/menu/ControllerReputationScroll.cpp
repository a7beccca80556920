/*
 * Feeds the reputation list from the hub's listReputation, one row per element. ShowData reloads
 * at the player's level, CreateCellView builds a row with a single text, and SetCellView passes
 * the element and its index to the row's view.
 */
#include "game/menu/ControllerReputationScroll.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/menu/CellViewReputation.hpp"
#include "game/menu/ListViews.hpp"

namespace game {

using namespace ListViews;

void ControllerReputationScroll::ShowData() {
  const DatabaseManager* db = Master::DataBase.Get();
  // Levels count from 1 and rows from 0, so a player of level 5 stands at index 4; -1 stands for
  // no hub and thus no row.
  Reload(db ? db->userData.LevelPlayer - 1 : -1);
}

int ControllerReputationScroll::GetNumberOfCells(RecyclingList&) {
  const DatabaseManager* db = Master::DataBase.Get();
  return db ? static_cast<int>(db->listReputation.size()) : 0;
}

GameObject& ControllerReputationScroll::CreateCellView(RecyclingList& l) {
  GameObject& row = Row(l, kRowHeight);
  row.AddComponent<CellViewReputation>().txtInfor = &RowText(row, "txtInfor", {0, 0}, {880, kRowHeight - 6});
  return row;
}

void ControllerReputationScroll::SetCellView(RecyclingList&, GameObject& cell, int index) {
  const DatabaseManager* db = Master::DataBase.Get();
  CellViewReputation* view = cell.GetComponent<CellViewReputation>();
  if (!db || !view || index < 0 || index >= static_cast<int>(db->listReputation.size())) return;
  view->SetData(db->listReputation[index], index);
}

}  // namespace game

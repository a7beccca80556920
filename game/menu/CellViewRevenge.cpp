#include "game/menu/CellViewRevenge.hpp"

#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/MenuHooks.hpp"
#include "game/menu/TopPanelController.hpp"

namespace game {

void CellViewRevenge::Check_Online() {
  DatabaseManager* db = Master::DataBase.Get();
  if (!db || db->userData.IndexProgressTutorial != kRevengeStage) return;
  const std::string raider = infor.idAttack;
  db->CheckOnline(raider, [raider](bool online) {
    if (online) {
      if (TopPanelController* bar = Master::m_TopPanelController.Get()) bar->ShowMessage(kOnlineMessage);
      return;
    }
    if (MenuHooks::loadCanvasFindMatch) MenuHooks::loadCanvasFindMatch(raider);
  });
}

}  // namespace game

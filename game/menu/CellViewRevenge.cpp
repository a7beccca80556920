/*
 * Shows one raid from the raided player's side and starts the raid back. SetData has to come
 * first, because Check_Online takes the raider's id from the raid it stored.
 */
#include "game/menu/CellViewRevenge.hpp"

#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/MenuHooks.hpp"
#include "game/menu/ListViews.hpp"
#include "game/menu/TopPanelController.hpp"

namespace game {

void CellViewRevenge::SetData(const AttackPlayerInfor& raid) {
  using namespace ListViews;
  infor = raid;
  SetPlayerName(txtName, raid.name);
  SetText(txtLost, std::to_string(raid.goldLost) + "<sprite=1> " + std::to_string(raid.gemsLost) + "<sprite=0> " +
                       std::to_string(raid.chipsLost) + "<sprite=2>");
  // pointLost is the raider's change: the raided player's is its opposite.
  const bool gained = raid.pointLost <= 0;
  // A pointLost of -12 is shown as +12 and one of 30 as -30, where the minus comes from the number
  // itself. A change of 0 counts as gained.
  SetText(txtPointLost, std::string("Point:<color=red>") + (gained ? "+" : "") + std::to_string(-raid.pointLost));
  SetSprite(imgRank, Ranks(), LeagueOf(raid.rankPoint));
  SetText(txtRankPoint, std::to_string(raid.rankPoint));
  SetSprite(imgResult, WinLose(), gained ? 0 : 1);
}

void CellViewRevenge::Check_Online() {
  DatabaseManager* db = Master::DataBase.Get();
  if (!db || db->userData.IndexProgressTutorial != kRevengeStage) return;
  // The callback gets its own copy of the id, as the row may show another raid or be gone when the
  // answer comes.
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

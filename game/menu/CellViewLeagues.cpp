/*
 * Fills one league row and opens the bonus box on the row whose index is the rank of the player's
 * points. Without a database no row counts as the player's own.
 */
#include "game/menu/CellViewLeagues.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/menu/ListViews.hpp"

namespace game {

using namespace ListViews;

void CellViewLeagues::SetData(const RankLeaderBoard& league, int index) {
  const DatabaseManager* db = Master::DataBase.Get();
  const bool own = db && index == db->GetRankPlayer(db->userData.userPoint);
  SetSprite(imgBackground, sprOnOffView, own ? 1 : 0);
  SetActive(objBonus, own);
  if (own) {
    // The reward table may be shorter than the league list; the row then keeps its highlight but
    // its bonus box is closed again.
    if (index < static_cast<int>(db->listRaidRewardRanks.size())) {
      const BaseRaidReward& bonus = db->listRaidRewardRanks[index];
      SetText(txtBonus, "<sprite=0>" + std::to_string(bonus.gems) + "\n<sprite=1>" + std::to_string(bonus.golds) +
                            "\n<sprite=2>" + std::to_string(bonus.nanoChips));
    } else {
      Log::Error("league list: no raid reward for league ", index);
      SetActive(objBonus, false);
    }
  }
  SetText(txtName, league.rankType);
  SetText(txtBounds, std::to_string(league.rankMin) + "-" + std::to_string(league.rankMax));
  SetSprite(imgRank, Ranks(), index);
}

}  // namespace game

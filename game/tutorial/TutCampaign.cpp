#include "game/tutorial/TutCampaign.hpp"

#include "engine/core/Engine.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"

namespace game {

void TutCampaign::Start() {
  const DatabaseManager* db = Master::DataBase.Get();
  const int stage = db ? db->userData.IndexProgressTutorial : -1;
  if (stage != 1 && stage != 3 && stage != 7 && stage != 9) {
    engine().Destroy(gameObject());
    return;
  }
  THIS = this;
  if (stage != 9) return;
  const int level = Master::intLevelEditCampaign + 1;
  if (level % kLevelsPerWorld != 0 || db->userData.numberCampaignUnlocked >= level) return;
  switch (Master::IndexCampaignWorld) {
    case 0: isFirstRivovEvozi = true; break;
    case 1: isFirstDidirevIdidav = true; break;
    case 2: isFirstVuvuRurovoz = true; break;
    case 3: isFirstJungle = true; break;
    default: break;
  }
}

void TutCampaign::OnDestroy() {
  if (THIS.Get() == this) THIS.Reset();
}

}  // namespace game

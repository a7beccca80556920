/*
 * Runs the upgrade page for three production buildings: picking a figure, comparing its current
 * level with the next, and buying that next level. A click changes the selected building and
 * redraws the texts through Show; the upgrade button charges the wallet, raises the level in the
 * record, stretches the running timer and plays the figure's animation. The page is locked during
 * that animation, and the completion handlers set up in Start unlock it, so Start must have run
 * before an upgrade.
 */
#include "game/menu/UpgradeBuilding.hpp"

#include <sstream>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/PauseTimers.hpp"
#include "game/frame/SoundController.hpp"
#include "game/menu/ProductionBuilding.hpp"
#include "game/menu/TopPanelController.hpp"

namespace game {

namespace {
constexpr int kMaxLevel = kMaxBuildingLevel;
constexpr float kSecondsPerHour = 3600;
constexpr const char* kNew = "<#33FF00FF>";
constexpr const char* kEnd = "</color>";

template <class... Args>
std::string Concat(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

void SetText(const Handle<Text>& text, const std::string& value) {
  if (Text* t = text.Get()) t->text = value;
}
void SetActive(const Handle<GameObject>& object, bool on) {
  if (GameObject* o = object.Get()) o->SetActive(on);
}
}  // namespace

// The slot picks the building's table and timer, while the enum's own value picks its figure and
// skins. The two numberings are kept apart, so convert here instead of casting.
int UpgradeBuilding::SlotOf(BuildingClick click) {
  switch (click) {
    case BuildingClick::Netminer: return 0;
    case BuildingClick::Chipmaker: return 1;
    case BuildingClick::Cryptobank: return 2;
  }
  return 0;
}

void UpgradeBuilding::Start() {
  Show(0, Master::DataBase.Get() ? Master::DataBase.Get()->userData.LevelNetMinerShop : 0);
  if (SkeletonAnimation* miner = skeletonGraphics[static_cast<std::size_t>(BuildingClick::Netminer)].Get())
    miner->SetSkin("GoldFactoryon");
  for (std::size_t i = 0; i < skeletonGraphics.size(); ++i)
    if (SkeletonAnimation* figure = skeletonGraphics[i].Get())
      upgradeDone_[i] = figure->state().onComplete.Subscribe(*this, [this](TrackEntry& entry) {
        // The looping idle animation completes again and again, so only the end of the upgrade
        // animation may lift the locks.
        if (entry.animationName() != kUpgradeAnimation) return;
        SetActive(objLockPanel, false);
        Master::isLockBack = false;
      });
}

void UpgradeBuilding::SetFigureSkin(BuildingClick click, bool selected) {
  const std::size_t index = static_cast<std::size_t>(click);
  SkeletonAnimation* figure = skeletonGraphics[index].Get();
  if (!figure) return;
  // Skins lie in pairs, unselected then selected: figure 2 uses entries 4 and 5.
  figure->SetSkin(skinsString[2 * index + (selected ? 1 : 0)]);
  // Back to the setup pose after the skin change, so the figure shows the new skin's attachments
  // and not those of the old one.
  figure->skeleton().SetToSetupPose();
  figure->state().SetAnimation(0, kIdleAnimation, true);
}

void UpgradeBuilding::ClickBuilding(int click) {
  if (SoundController* sound = SoundController::THIS.Get()) sound->ButtonAudio();
  if (click < 0 || click > 2) {
    Log::Error("upgrade page: no building ", click);
    return;
  }
  // A click on the selected building stops here, so its running animation is not restarted.
  if (static_cast<BuildingClick>(click) == currentClick) return;
  SetFigureSkin(currentClick, false);
  SetFigureSkin(static_cast<BuildingClick>(click), true);
  currentClick = static_cast<BuildingClick>(click);
  const int slot = SlotOf(currentClick);
  if (const DatabaseManager* db = Master::DataBase.Get())
    Show(slot, db->userData.*ProductionBuilding::OfSlot(slot).level);
}

void UpgradeBuilding::ShowNetMiner(int level) { Show(0, level); }
void UpgradeBuilding::ShowChipMaker(int level) { Show(1, level); }
void UpgradeBuilding::ShowCryptoBank(int level) { Show(2, level); }

// Writes the texts from the table rows of the given level and the next. A value that grows is
// shown as old and new, with the new one in colour; at full level there is no next row to read,
// and the upgrade part gives way to the full mark.
void UpgradeBuilding::Show(int slot, int level) {
  const ProductionBuilding& building = ProductionBuilding::OfSlot(slot);
  SetText(txtNameMachine, building.name);
  const BuildCreate now = ProductionBuilding::Row(building, level);
  const char* icon = slot == 0 ? "<sprite=1>" : slot == 1 ? "<sprite=2>" : "<sprite=0>";
  const bool full = level >= kMaxLevel;
  if (full) {
    SetText(txtLevel, Concat("Lv.", level));
    SetText(txtTime, Concat("<sprite=6>", kNew, now.TimeHourWaitComplete, "h", kEnd));
    SetText(txtCollect, Concat(icon, "Produce:", kNew, now.NumberNetCoins, kEnd));
  } else {
    const BuildCreate next = ProductionBuilding::Row(building, level + 1);
    SetText(txtLevel, Concat("Lv.", level, "> > Lv.", kNew, level + 1, kEnd));
    SetText(txtTime, now.TimeHourWaitComplete == next.TimeHourWaitComplete
                         ? Concat("<sprite=6>", now.TimeHourWaitComplete, "h")
                         : Concat("<sprite=6>", now.TimeHourWaitComplete, "h>", kNew, next.TimeHourWaitComplete, "h", kEnd));
    if (now.NumberNetCoins != next.NumberNetCoins)
      SetText(txtCollect, Concat(icon, "Produce:", now.NumberNetCoins, ">", kNew, next.NumberNetCoins, kEnd));
    else if (slot == 0)
      SetText(txtCollect, Concat(icon, "Produce:", now.NumberNetCoins));
    else
      SetText(txtCollect, Concat(icon, "Produce:", kNew, now.NumberNetCoins, kEnd));
    // The price stands in the current level's row, the same row UpgradeMachine charges from.
    SetText(txtGemsUpgrade, Concat("<sprite=0>", now.GemUpgrade));
  }
  SetActive(objShowUpgrade, !full);
  SetActive(objUpgradeFull, full);
}

// Everything that can refuse the upgrade is checked before the level changes: data hub and wallet,
// level limit, table rows, then the payment. A refusal therefore leaves both level and gems
// untouched.
void UpgradeBuilding::UpgradeMachine() {
  if (SoundController* sound = SoundController::THIS.Get()) sound->ButtonAudio();
  DatabaseManager* db = Master::DataBase.Get();
  TopPanelController* wallet = Master::m_TopPanelController.Get();
  if (!db || !wallet) {
    Log::Error("upgrade page: no data hub or wallet");
    return;
  }
  const int slot = SlotOf(currentClick);
  const ProductionBuilding& building = ProductionBuilding::OfSlot(slot);
  // A reference into the record, so the assignment after payment raises the stored level itself.
  int& level = db->userData.*building.level;
  const int from = level;
  if (from > kMaxLevel - 1) return;
  // A level the table does not hold is not sold.
  if (!ProductionBuilding::HasRow(building, from) || !ProductionBuilding::HasRow(building, from + 1)) {
    Log::Error("building ", building.name, ": no table rows to upgrade from level ", from);
    return;
  }
  const BuildCreate now = ProductionBuilding::Row(building, from);
  // The difference in hours between both rows lengthens the running cycle: going from 4 to 6 hours
  // adds 2 * 3600 = 7200 seconds.
  const BuildCreate next = ProductionBuilding::Row(building, from + 1);
  // The balance is compared first, so a plain shortage opens the popup without the wallet logging
  // an error.
  if (db->userData.Gems < now.GemUpgrade || !wallet->DecreaseGem(now.GemUpgrade)) {
    wallet->NotEnoughResource();
    return;
  }
  level = from + 1;
  // The running cycle takes the new length now; the stored harvest time stays until the next start.
  PauseTimers::timeRunGifts[static_cast<std::size_t>(slot)] +=
      (next.TimeHourWaitComplete - now.TimeHourWaitComplete) * kSecondsPerHour;
  if (SkeletonAnimation* figure = skeletonGraphics[static_cast<std::size_t>(currentClick)].Get()) {
    figure->state().ClearTrack(0);
    // Raised only when there is a figure, because its completed animation is what takes the lock
    // panel down again.
    SetActive(objLockPanel, true);
    figure->state().SetAnimation(0, kUpgradeAnimation, false);
    // Queued behind the upgrade animation, which plays once, so the figure returns to its idle
    // loop.
    figure->state().AddAnimation(0, kIdleAnimation, true, 0);
    if (currentClick == BuildingClick::Netminer) Master::isLockBack = true;
  }
  Show(slot, level);
  // Only the level field is sent here; the gems are saved by the wallet's own count.
  db->SaveElementUserData(building.levelPath, std::to_string(level));
}

}  // namespace game

// The Fusion Core's two tabs and the core upgrade.
#include <string>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/economy/GachaManagerUI.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/SoundController.hpp"
#include "game/menu/ListViews.hpp"
#include "game/menu/TopPanelController.hpp"
#include "game/online/HandleFireBase.hpp"

namespace game {

using ListViews::SetActive;
using ListViews::SetText;

namespace {
// The upgrade tab opens from the shop lesson on.
constexpr int kLastStageWithoutUpgrade = 7;

// Sets all three group fields together, because alpha 0 alone would leave an invisible tab that
// still takes clicks. A missing group is skipped, while its highlight is still handled through
// SetActive.
void Tab(const Handle<CanvasGroup>& group, const Handle<GameObject>& highlight, bool on) {
  SetActive(highlight, on);
  if (CanvasGroup* g = group.Get()) {
    g->alpha = on ? 1.0f : 0.0f;
    g->interactable = on;
    g->blocksRaycasts = on;
  }
}

// "<sprite=N>a" when both levels give the same, else "<sprite=N>a><color=green>b".
std::string Change(int sprite, int now, int next) {
  // The first number keeps the default colour and only the changed one turns green. With sprite 8,
  // going from 2 to 3 gives "<sprite=8>2><color=green>3", and 2 to 2 gives "<sprite=8>2".
  std::string text = "<sprite=" + std::to_string(sprite) + ">" + std::to_string(now);
  if (now != next) text += "><color=green>" + std::to_string(next);
  return text;
}

// A multiplier in whole percent.
int Percent(float multiplier) {
  // The cast cuts the fraction off instead of rounding, so 0.755 shows as 75. Two multipliers that
  // differ by less than a percent can therefore look unchanged in Change.
  return static_cast<int>(multiplier * 100);
}
}  // namespace

// An active highlight marks the open tab, so a repeated click does nothing. Unlike ClickUpgrade,
// this tab has no progress condition and plays no sound.
void GachaManagerUI::ClickPackage() {
  if (const GameObject* h = objHighLightPackage.Get(); h && h->activeSelf()) return;
  Tab(cgPackage, objHighLightPackage, true);
  Tab(cgUpgrade, objHighLightUpgrade, false);
}

// The click sound comes before the checks, so a press on the still locked tab is heard although
// nothing opens. Progress 7 keeps it locked and 8 opens it.
void GachaManagerUI::ClickUpgrade() {
  if (SoundController* sound = SoundController::THIS.Get()) sound->ButtonAudio();
  if (const GameObject* h = objHighLightUpgrade.Get(); h && h->activeSelf()) return;
  const DatabaseManager* db = Master::DataBase.Get();
  if (!db || db->userData.IndexProgressTutorial <= kLastStageWithoutUpgrade) return;
  Tab(cgUpgrade, objHighLightUpgrade, true);
  Tab(cgPackage, objHighLightPackage, false);
}

// Compares the row of this level with the row of the next one, so the last level has nothing to
// preview and shows the full panel instead. Level 14 still previews 15. When either row is
// missing, the tab keeps what it showed before.
void GachaManagerUI::ShowUIUpgrade(int level) {
  if (level >= kLastLevel) {
    SetActive(objUpgrade, false);
    SetActive(objFull, true);
    return;
  }
  const TeleportBuilding* now = Level(level);
  const TeleportBuilding* next = Level(level + 1);
  if (!now || !next) return;
  SetActive(objUpgrade, true);
  SetActive(objFull, false);
  SetText(txtLevel, "Lv." + std::to_string(level) + " > Lv.<color=green>" + std::to_string(level + 1));
  SetText(txtTime, Change(6, Percent(now->TimeCountDown), Percent(next->TimeCountDown)));
  SetText(txtSlot, Change(8, now->NumberSlot, next->NumberSlot));
  SetText(txtPackLevel, Change(7, now->NumberSlotTech, next->NumberSlotTech));
  // The price stands in the row of the level being left, the same row UpgradeGacha charges from.
  SetText(txtGems, "<sprite=0>" + std::to_string(now->GemUpgrade));
}

// Every check comes before the first change, so an early return leaves level, gems and slots as
// they were. The wallet is required because it both reports the shortage and takes the gems at the
// end.
void GachaManagerUI::UpgradeGacha() {
  if (SoundController* sound = SoundController::THIS.Get()) sound->ButtonAudio();
  DatabaseManager* db = Master::DataBase.Get();
  TopPanelController* wallet = Master::m_TopPanelController.Get();
  if (!db || !wallet) return;
  UserData& user = db->userData;
  const int level = user.LevelTeleport;
  if (level >= kLastLevel) return;
  const TeleportBuilding* now = Level(level);
  const TeleportBuilding* next = Level(level + 1);
  if (!now || !next) return;
  const int price = now->GemUpgrade;
  // The price alone is not enough: the core takes one gem more than it costs.
  if (user.Gems <= price) {
    wallet->NotEnoughResource();
    return;
  }
  // From here on, use the local level for the old value, since the record already holds the new
  // one.
  user.LevelTeleport = level + 1;
  if (HandleFireBase* analytics = HandleFireBase::THIS.Get())
    analytics->LogEventWithParam(AnalyticsEvent::kGachaLevel,
                                 {AnalyticsEvent::kLevel, HandleFireBase::ThreeDigits(level + 1)});
  db->SaveElementUserData("user.LevelTeleport", std::to_string(level + 1), "");

  SetActive(objLockUpgrade, true);
  if (SkeletonAnimation* figure = skeletonGraphics.Get()) {
    // The upgrade animation plays once and the looping idle is queued behind it on the same track,
    // so the figure doesn't freeze on its last frame.
    figure->state().SetAnimation(0, "Upgrade", false);
    figure->state().AddAnimation(0, "idle", true, 0);
  }
  ShowUIUpgrade(level + 1);
  // The counts are turned into indices by subtracting one: going from 2 to 3 slots opens index 2.
  // Only that last slot is cleared and animated, so the table is expected to add at most one slot
  // per level.
  if (numberSlotUnlock < next->NumberSlot) {
    numberSlotUnlock = next->NumberSlot;
    const int opened = numberSlotUnlock - 1;
    if (opened >= 0 && opened < kSlotCount) {
      if (SkeletonAnimation* fx = skeletonGRUnlockNewSlot.Get()) {
        if (const GameObject* slot = transformSlotGachas[static_cast<std::size_t>(opened)].Get())
          fx->transform().SetPosition(slot->transform().position());
        // Activated after the move, so the effect appears at the opened slot and not where it last
        // played.
        fx->gameObject().SetActive(true);
        fx->state().SetAnimation(0, "open", false);
      }
      if (SlotChild(opened)) {
        // The unlock text belongs to the selected slot, so it is hidden only when that slot is the
        // one just opened.
        if (opened == indexGachaChoosed) HideUnlockText();
        ClearSlot(opened);
      }
    }
  }
  // Pack types follow the same count-to-index rule as the slots: a new count of 2 removes the lock
  // at index 1.
  if (numberTypeGachaUnlock < next->NumberSlotTech) {
    numberTypeGachaUnlock = next->NumberSlotTech;
    const int kind = numberTypeGachaUnlock - 1;
    if (kind >= 0 && kind < kPackCount) SetActive(objLockTeckGachas[static_cast<std::size_t>(kind)], false);
  }
  wallet->DecreaseGem(price);
  SetText(txtLevelGacha, "Lv." + std::to_string(level + 1));
}

}  // namespace game

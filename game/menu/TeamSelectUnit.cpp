// TeamSelectManager: the unit panel of one mecha, its tabs and its hint dots.
#include <algorithm>
#include <string>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/SoundController.hpp"
#include "game/menu/ListViews.hpp"
#include "game/menu/MechaFigure.hpp"
#include "game/menu/TeamSelectManager.hpp"
#include "game/menu/TeamSelectParts.hpp"
#include "game/tutorial/TutorialMainScene.hpp"

namespace game {

using namespace TeamSelectParts;

namespace {
// At this step of the team lesson the cards wait for a drag, not a tap.
constexpr int kStepDragIntoTeam = 9;

}  // namespace

// Looks the mecha up by id on every call, because sorting moves the roster's entries. Use the
// pointer at once and don't keep it across a change to the roster. It is null when nothing is
// shown or there is no database.
ElementCharacter* TeamSelectManager::Shown() {
  DatabaseManager* db = Master::DataBase.Get();
  return db && character ? db->GetCharacterWithObjectID(*character) : nullptr;
}

// Searches the whole stack and not just its top, so the panel still counts as open while a popup
// lies over it.
bool TeamSelectManager::UnitPanelOnStack() const {
  const CanvasGroup* panel = cgroupUnit.Get();
  return panel && std::any_of(Master::stackCanvasGroup.begin(), Master::stackCanvasGroup.end(),
                              [panel](const ClassStack& entry) { return entry.cg.Get() == panel; });
}

void TeamSelectManager::ListenerButtonUnit(int objectId) {
  if (Stage() == kStageLearnTeam) {
    TutorialMainScene* tutorial = TutorialMainScene::THIS.Get();
    // At this step a tap is dropped entirely: the tutorial is not told and no panel opens.
    if (tutorial && tutorial->step == kStepDragIntoTeam) return;
    if (tutorial) tutorial->ClickCharacter();
  }
  ClickUnit(objectId);
}

void TeamSelectManager::ClickUnit(int objectId) {
  DatabaseManager* db = Master::DataBase.Get();
  const ElementCharacter* mecha = db ? db->GetCharacterWithObjectID(objectId) : nullptr;
  // Checked before anything is pushed, so an unknown id cannot leave an empty page on the stack.
  if (!mecha) {
    Log::Error("team: no mecha ", objectId, " for the unit panel");
    return;
  }
  idCharacterDrag = objectId;
  Master::PushStack(cgroupUnit.Get(), ClassStack::kPage);
  // The panel may have been left on another tab, so each opening returns to the status tab. This
  // call also makes the click sound.
  ClickStatusPanel();
  SetupUiCharacterInUnit(objectId);
  // Asked again through Shown, because SetupUiCharacterInUnit clears the shown mecha when it
  // fails.
  if (const ElementCharacter* shown = Shown()) ShowChipSlots(*shown);
}

void TeamSelectManager::ShowChipSlots(const ElementCharacter& mecha) {
  for (int slot = 0; slot < kChipSlots; ++slot) {
    // Each star opens one slot: with 2 stars, slots 0 and 1 are open while 2 and 3 show their
    // locks. From 4 stars on, all are open.
    const bool open = slot < mecha.Star;
    SetActive(imgLocks[slot], !open);
    Image* image = imgChipsInSlot[slot].Get();
    if (!image) continue;
    // A chip list shorter than the four slots is allowed; the places it lacks count as empty.
    const int kind = slot < static_cast<int>(mecha.SlotChipsCharacters.size()) ? mecha.SlotChipsCharacters[slot] : -1;
    if (open && kind >= 0 && kind < static_cast<int>(sprChips.size())) {
      image->sprite = std::to_string(sprChips[kind]);
      image->color = Color::White();
      image->raycastTarget = true;
    } else {
      // An empty or locked slot is made transparent and also stops taking the pointer, so an
      // unseen chip cannot be pressed.
      image->color = fadeColor;
      image->raycastTarget = false;
    }
  }
}

void TeamSelectManager::SetupUiCharacterInUnit(int objectId) {
  // Set first, because Shown and CheckNotification both find the mecha through this field.
  character = objectId;
  ElementCharacter* mecha = Shown();
  DatabaseManager* db = Master::DataBase.Get();
  // A mecha from Shown means that the database exists, so db needs no check of its own here.
  data = mecha ? db->GetPlayerDataByID(mecha->PlayerID) : nullptr;
  if (!mecha || !data) {
    Log::Error("team: mecha ", objectId, " cannot be shown in the unit panel");
    // The mecha and its definition are cleared together, so one is not left set without the other.
    // The texts already on the panel stay.
    character.reset();
    data = nullptr;
    return;
  }
  if (SkeletonAnimation* figure = skeletonRepair.Get()) MechaFigure::ChangeSkinsGraphics(*figure, data->PlayerName);
  for (int star = 0; star < kStarMarks; ++star) SetActive(imgStars[star], star < mecha->Star);
  SetText(txtName, data->PlayerName);
  const int max = StatOf(*data, mecha->Star, mecha->Level, 1);
  SetText(txtHp, ListViews::Number(mecha->CurrentHealth) + "/" + std::to_string(max));
  // A maximum of 0 gives an empty health bar, while an experience need of 0 further down gives a
  // full one.
  if (Image* bar = imgSliderHealth2.Get()) bar->fillAmount = max > 0 ? mecha->CurrentHealth / max : 0;
  SetText(txtLv, "Lv." + std::to_string(mecha->Level));
  float fill = 1;
  if (ShowsExperience(*data, *mecha)) {
    const int need = StatOf(*data, mecha->Star, mecha->Level, 4);
    SetText(txtExp, ListViews::Number(mecha->CurrentExp) + "/" + std::to_string(need));
    fill = need > 0 ? mecha->CurrentExp / need : 1;
  } else {
    SetText(txtExp, "MAX");
  }
  if (Image* bar = imgSliderLevel2.Get()) bar->fillAmount = fill;
  SetText(txtSta, "<sprite=5>" + std::to_string(StatOf(*data, mecha->Star, mecha->Level, 2)));
  SetText(txtAtk, "<sprite=3>" + std::to_string(StatOf(*data, mecha->Star, mecha->Level, 3)));
  if (Master::instance) ListViews::SetSprite(imgSkill, Master::instance->sprSkills, data->TypeMecha);
  SetText(txtSkillInfor, data->skillInfor);
  // Comes after the shown mecha is set, since the dots are worked out from it.
  CheckNotification();
}

void TeamSelectManager::SelectTab(int tab) {
  // The old tab is hidden before the new one is shown, so selecting the current tab again would
  // still leave it visible. The tab must be 0, 1 or 2, as it indexes the groups directly.
  ShowGroup(cgStatus_Chip_Bios[static_cast<std::size_t>(isStatus_Chips_BiosClick)], false);
  ShowGroup(cgStatus_Chip_Bios[static_cast<std::size_t>(tab)], true);
  isStatus_Chips_BiosClick = tab;
}

void TeamSelectManager::ClickStatusPanel() {
  ClickSound();
  // The tab number starts at 0, so on the first opening this returns early and relies on the
  // status group already being visible.
  if (isStatus_Chips_BiosClick == 0) return;
  SetActive(hightLightStatus, true);
  SetActive(hightLightChips, false);
  SelectTab(0);
}

void TeamSelectManager::ClickChipsPanel() {
  ClickSound();
  if (isStatus_Chips_BiosClick == 1) return;
  SetActive(hightLightChips, true);
  SetActive(hightLightStatus, false);
  SelectTab(1);
  // The chips are set up only on a change to this tab, and only while isInitScene is false.
  if (!isInitScene) SetupUiChips();
}

void TeamSelectManager::ClickBiosPanel() {
  ClickSound();
  if (isStatus_Chips_BiosClick == 2) return;
  SelectTab(2);
}

void TeamSelectManager::ClickSkeletonUnit() {
  // Without a database the stage is -1, which also stops here. The lead is known by its slot, so
  // it is turned into an ObjectId before the panel opens.
  if (Stage() < kStageOpenLeadPanel || indexSelectedFirt == -1) return;
  DatabaseManager* db = Master::DataBase.Get();
  if (const ElementCharacter* lead = db ? db->GetCharacterUsing(indexSelectedFirt) : nullptr) ClickUnit(lead->ObjectId);
}

void TeamSelectManager::ClosePanel() {
  ClickSound();
  Master::BackClick(false);
  // Tested after the step back, when the closed page has left the stack. If only a popup above the
  // panel was closed, the panel is still found and its mecha is kept.
  if (!UnitPanelOnStack()) {
    character.reset();
    data = nullptr;
  }
}

void TeamSelectManager::CheckNotification() {
  const ElementCharacter* mecha = Shown();
  DatabaseManager* db = Master::DataBase.Get();
  const PlayerData* kind = mecha ? db->GetPlayerDataByID(mecha->PlayerID) : nullptr;
  if (!kind) return;
  SetActive(dotInforSpeedHeath, mecha->CurrentHealth < StatOf(*kind, mecha->Star, mecha->Level, 1));
  // With 2 stars the cap is level 20, so level 19 can pass and level 20 cannot. Experience is
  // compared with the need of the current level, unlike in ShowsExperience, which uses a figure
  // taken at the cap.
  const bool belowCap =
      mecha->Level < mecha->Star * kLevelsPerStar && mecha->CurrentExp < StatOf(*kind, mecha->Star, mecha->Level, 4);
  if (belowCap) {
    const std::vector<int>& items = db->userData.ObjLevelUpHave;
    // The end is limited to the shorter of the list and three kinds, so a short list is not read
    // past its end.
    const bool anyItem =
        std::any_of(items.begin(), items.begin() + std::min<std::size_t>(items.size(), kItemKinds), [](int n) { return n > 0; });
    SetActive(dotInforLevelUp, anyItem);
    // At most one of the two growth dots is lit, so this branch puts out the promotion dot and the
    // other puts out the level-up dot.
    SetActive(dotInforPromote, false);
    return;
  }
  SetActive(dotInforLevelUp, false);
  const auto& roster = db->characterManager.listCharacterTeam;
  const auto others = std::count_if(roster.begin(), roster.end(), [mecha](const ElementCharacter& other) {
    return other.ObjectId != mecha->ObjectId && other.PlayerID == mecha->PlayerID && other.Star == mecha->Star;
  });
  // Promotion takes as many other mechas of the same kind and stars as the mecha has stars. At 3
  // stars that means three others, four with itself.
  SetActive(dotInforPromote, others >= mecha->Star);
}

}  // namespace game

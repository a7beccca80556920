/*
 * Runs the campaign pages: the worlds with their star bags, the levels of one world, and the
 * mission page of one level with the team. CampainSetting opens the newest world through
 * ClickCampaignWorld, which records the world that ClickBtnMapInScroll and GetStar work on
 * afterwards. Levels are numbered across all worlds, so a level is its world times kLevelsPerWorld
 * plus its row. GetStar grants and saves a bag before its popup opens, and ClickOkGetStarReward
 * then leads on to the capsule reveal or closes the popup.
 */
#include "game/menu/ClickCampaignSetting.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/economy/GachaController.hpp"
#include "game/economy/PopupGachaOpen.hpp"
#include "game/frame/CampaignLevel.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/SoundController.hpp"
#include "game/menu/MenuCalls.hpp"
#include "game/menu/TeamSelectManager.hpp"
#include "game/menu/TopPanelController.hpp"
#include "game/online/HandleFireBase.hpp"
#include "game/tutorial/TutorialMainScene.hpp"

namespace game {

using namespace ListViews;

namespace {
// Tutorial stages, compared with Stage() to decide which lesson a click moves forward.
constexpr int kStageFirstLesson = 0;
constexpr int kStageSecondFight = 2;
constexpr int kStageCampaignBag = 4;
constexpr int kStageFinished = 9;
constexpr float kHighHealthMission = 0.75f;
constexpr int kDrawsPerCapsule = 3;
// Reward types are turned into table indexes by subtracting the first of their group, so the
// experience types and the capsule types must each stay consecutive in the enum.
constexpr int kFirstExperienceType = static_cast<int>(TypeRewardCampaign::SmallExp);
constexpr int kFirstCapsuleType = static_cast<int>(TypeRewardCampaign::GachaPack1);
constexpr int kLastExperienceKind = static_cast<int>(TypeRewardCampaign::BigExp) - kFirstExperienceType;
// The bag shake: its duration and how far it grows.
constexpr float kShakeSeconds = 3.5f;
constexpr float kShakeScale = 1.1f;

DatabaseManager* Db() {
  return Master::DataBase.Get();
}

using menu_calls::Stage;

using menu_calls::Click;

using menu_calls::Tutorial;

// The stored progress may be short (an old or damaged document): what it lacks reads as not yet done.
const MisionCampaign& Mission(const ProgressCampaign& progress, int level) {
  // One static default stands in for a missing entry, so the returned reference outlives the call.
  // A reference into the list itself lasts only until that list is resized.
  static const MisionCampaign none;
  if (level < 0 || level >= static_cast<int>(progress.listMissionCampaigns.size())) return none;
  return progress.listMissionCampaigns[static_cast<std::size_t>(level)];
}

int StarsOf(const ProgressCampaign& progress, int world) {
  // A missing world counts as 0 stars, which reaches no milestone.
  if (world < 0 || world >= static_cast<int>(progress.starCollectedCampaigns.size())) return 0;
  return progress.starCollectedCampaigns[static_cast<std::size_t>(world)];
}

bool BagTaken(const ProgressCampaign& progress, int world, int bag) {
  if (world < 0 || world >= static_cast<int>(progress.isCollectRewardCampaign.size())) return false;
  const std::vector<int>& taken = progress.isCollectRewardCampaign[static_cast<std::size_t>(world)].indexCollected;
  return bag >= 0 && bag < static_cast<int>(taken.size()) && taken[static_cast<std::size_t>(bag)] != 0;
}

// Grows the stored lists where they are too short to hold the mark. World and bag must not be
// negative; GetStar checks both before it calls this.
void MarkBagTaken(ProgressCampaign& progress, int world, int bag) {
  auto& worlds = progress.isCollectRewardCampaign;
  if (static_cast<int>(worlds.size()) <= world) worlds.resize(static_cast<std::size_t>(world) + 1);
  std::vector<int>& taken = worlds[static_cast<std::size_t>(world)].indexCollected;
  // Growing only appends zeros, so marks already set are kept.
  if (static_cast<int>(taken.size()) < ClickCampaignSetting::kBagCount)
    taken.resize(ClickCampaignSetting::kBagCount, 0);
  taken[static_cast<std::size_t>(bag)] = 1;
}

// The three stars under a holder, by the level's flags.
void ShowStars(const Handle<GameObject>& holder, const MisionCampaign& mission) {
  GameObject* h = holder.Get();
  if (!h) return;
  // The order has to match the star objects under the holder: cleared, in time, health kept.
  const bool flags[] = {mission.isClearCampaign, mission.isPassTime, mission.isPassDame};
  Transform& t = h->transform();
  for (int star = 0; star < 3 && star < t.childCount(); ++star)
    t.GetChild(star)->gameObject().SetActive(flags[star]);
}

// No art: the current level's row also stands out by its colour.
void SetRowSprite(const Handle<Image>& image, const char* sprite, bool current) {
  static const Color kCurrent{0.75f, 0.45f, 0.15f, 1};
  static const Color kDone{0.22f, 0.28f, 0.38f, 1};
  if (Image* i = image.Get()) {
    i->sprite = sprite;
    // Written in both cases, because the same row is reused when another world is shown and may go
    // from current to done.
    i->color = current ? kCurrent : kDone;
  }
}

// A picture at its own size: there is no art, so only the sprite changes.
void ShowPicture(const Handle<Image>& image, std::vector<int> Master::*table, int index, bool on) {
  if (Image* i = image.Get()) i->gameObject().SetActive(on);
  // Skipped when the picture is off, as the index may then be meaningless: a gold reward is no
  // capsule and yields no valid capsule index.
  if (on) SetSprite(image, Sprites(table), index);
}
}  // namespace

void ClickCampaignSetting::Awake() {
  THIS = this;
}

void ClickCampaignSetting::OnDestroy() {
  // Leaves the pointer alone when another instance has taken it over.
  if (THIS.Get() == this) THIS.Reset();
}

void ClickCampaignSetting::OnEnable() {
  teamChanged_ = Master::OnTeamManagerChange.Subscribe(*this, [this] { ChangeUIPlayerTeam(); });
}

void ClickCampaignSetting::OnDisable() {
  // Replacing the stored subscription with an empty one ends the listening until the next
  // OnEnable.
  teamChanged_ = Subscription();
}

void ClickCampaignSetting::Start() {
  const DatabaseManager* db = Db();
  if (!db) return;
  oldFirstCharacter = db->userData.IndexSelectedTeamManager;
  ChangeUIPlayerTeam();
  SetUpScrollMap(CampaignLevel::WorldOf(db->userData.numberCampaignUnlocked));
}

int ClickCampaignSetting::MilestonesReached(int stars) {
  // Tested from the top down, so the highest milestone wins: 4 stars give 0, 5 give 1, 16 give 2
  // and 24 give 3. Bag b is reached when b is below the result.
  if (stars > 23) return 3;
  if (stars > 15) return 2;
  if (stars > 4) return 1;
  return 0;
}

bool ClickCampaignSetting::WorldUnlocked(int world) const {
  const DatabaseManager* db = Db();
  // ClickCampaignWorld relies on both range tests, since it indexes the marker positions by world
  // with no further check.
  return db && world >= 0 && world < kWorldCount && world <= CampaignLevel::WorldOf(db->userData.numberCampaignUnlocked);
}

void ClickCampaignSetting::CampainSetting() {
  DatabaseManager* db = Db();
  if (!db) return;
  if (HandleFireBase* analytics = HandleFireBase::THIS.Get()) analytics->LogEvent(AnalyticsEvent::kPlayCampaign);
  const int stage = Stage();
  const int unlocked = db->userData.numberCampaignUnlocked;
  if (stage == kStageFirstLesson) Tutorial([](TutorialMainScene& t) { t.StepClickCampaignMenu(); });
  // These calls are repeated at each opening for as long as the newest unlocked level stays at one
  // of the three values.
  if (stage == kStageFinished) {
    if (unlocked == 9) Tutorial([](TutorialMainScene& t) { t.FirtCampaign2(); });
    if (unlocked == 18) Tutorial([](TutorialMainScene& t) { t.FirstCampaign3(); });
    if (unlocked == 27) Tutorial([](TutorialMainScene& t) { t.FirstCampaign4(); });
  }
  Master::typeMap = 2;
  db->SaveRegenTime();
  TeamSelectManager* team = TeamSelectManager::THIS.Get();
  // With nobody in the team the warning popup is pushed and the campaign page stays closed.
  // Without a team screen there is no check and the page opens.
  if (team && !team->CheckIsHaveCharacter()) {
    team->NotHaveCharacter();
    Master::PushStack(canvasGroupWarningEditMecha.Get(), ClassStack::kPopup);
    return;
  }
  Master::OnOffCharacterInfo(false, "Campaign");
  Master::PushStack(cgCampaignSetting.Get(), ClassStack::kPage);
  // If the newest level lies in world 2, the locks of worlds 1 and 2 go and the lock of world 3 is
  // left as it is.
  const int current = CampaignLevel::WorldOf(unlocked);
  // The first world has no lock.
  for (int world = 1; world <= current && world < kWorldCount; ++world)
    SetActive(objLocksWorld[static_cast<std::size_t>(world)], false);
  ClickCampaignWorld(current);
}

void ClickCampaignSetting::ClickCampaignWorld(int numberMap) {
  DatabaseManager* db = Db();
  if (!db) return;
  if (!WorldUnlocked(numberMap)) {
    Log::Warning("campaign: world ", numberMap, " is locked");
    return;
  }
  // The battle's world is set with its level, when a level is chosen.
  numberCampaignWorldClicked = numberMap;
  const auto w = static_cast<std::size_t>(numberMap);
  // A world without a stored name gets an empty title.
  const std::string name = w < db->CampaignNames.size() ? db->CampaignNames[w] : "";
  SetText(txtChapter, "<color=yellow>" + name + "</color>");
  if (GameObject* marker = objChapterSelected.Get()) {
    if (auto* rect = marker->GetComponent<RectTransform>())
      rect->SetAnchoredPosition(posCampaignInWorld[w]);
  }
  const int stars = StarsOf(db->progressCampaign, numberMap);
  // The clamp takes one type for its three arguments, so the quotient is a float and keeps its
  // fraction; surplus stars still give a full bar.
  if (Image* bar = imgSliderProgress.Get()) bar->fillAmount = std::clamp(stars / kStarsForFullBar, 0.0f, 1.0f);
  ShowBags(numberMap, stars);
  SetUpScrollMap(numberMap);
}

void ClickCampaignSetting::ShowBags(int world, int stars) {
  const DatabaseManager* db = Db();
  // With 16 stars and bag 0 already taken, the markers of bags 0 and 1 light up but only bag 1 is
  // shown.
  const int reached = MilestonesReached(stars);
  for (int bag = 0; bag < kBagCount; ++bag) {
    const auto b = static_cast<std::size_t>(bag);
    SetActive(objStarProgressActives[b], bag < reached);
    GameObject* object = objBagRewards[b].Get();
    if (!object) continue;
    // The shake loops without end, so the old one is stopped and the size reset first. Otherwise
    // each refresh would add a tween, and the new one would start from a half-grown bag.
    Tweens::Kill(object->transform());
    object->transform().SetLocalScale({1, 1});
    const bool open = bag < reached && db && !BagTaken(db->progressCampaign, world, bag);
    object->SetActive(open);
    if (open)
      Tweens::Scale(object->transform(), kShakeScale, kShakeSeconds)
          .SetEase(Ease::InBounce)
          .SetLoops(-1, LoopType::Yoyo)
          .SetLink(*object);
  }
}

void ClickCampaignSetting::SetUpScrollMap(int world) {
  const DatabaseManager* db = Db();
  if (!db || world < 0 || world >= kWorldCount) return;
  const int unlocked = db->userData.numberCampaignUnlocked;
  ScrollRect* scroll = recScrollCampaign.Get();
  const bool current = world == CampaignLevel::WorldOf(unlocked);
  // In the current world the open rows end at the newest unlocked level; in an earlier world they
  // are all open. A world beyond the current one would be drawn as open too, so callers pass
  // unlocked worlds only.
  const int last = current ? unlocked % kLevelsPerWorld : kLevelsPerWorld - 1;
  if (scroll && !current) scroll->SetScrollOffset({0, 0});
  // Row 5 scrolls by (5 - 2) = 3 row heights, unless it is the last row of the world, which has
  // its own offset.
  if (scroll && current && last >= 2)
    scroll->SetScrollOffset({0, last == kLevelsPerWorld - 1 ? kLastRowScroll : (last - 2) * kRowHeight});
  for (int row = 0; row < kLevelsPerWorld; ++row) {
    const auto r = static_cast<std::size_t>(row);
    // A locked row only gets its lock; label, sprite and stars beneath it keep what they showed
    // before.
    if (row > last) {
      SetActive(objLockInScrollMaps[r], true);
      continue;
    }
    const int level = world * kLevelsPerWorld + row;
    SetText(txtNumberMaps[r], CampaignLevel::Label(level));
    // An earlier world has no newest row, so its rows all get the done look.
    const bool newest = current && row == last;
    SetRowSprite(btnFightRenders[r], newest ? sprCurrent : sprDone, newest);
    SetActive(objLockInScrollMaps[r], false);
    ShowStars(objParrentLockStar[r], Mission(db->progressCampaign, level));
  }
}

void ClickCampaignSetting::ClickBtnMapInScroll(int number) {
  Click();
  DatabaseManager* db = Db();
  if (!db) return;
  const int level = numberCampaignWorldClicked * kLevelsPerWorld + number;
  // The lock picture does not decide alone: row, world and level are tested again before anything
  // is chosen.
  if (number < 0 || number >= kLevelsPerWorld || !WorldUnlocked(numberCampaignWorldClicked) ||
      level > db->userData.numberCampaignUnlocked) {
    Log::Warning("campaign: level ", level, " is locked");
    return;
  }
  // Placed after the lock test, so a tap on a locked row does not move the lesson forward.
  const int stage = Stage();
  if (stage == kStageFirstLesson) Tutorial([](TutorialMainScene& t) { t.ClickSmallFight(); });
  if (stage == kStageSecondFight) Tutorial([](TutorialMainScene& t) { t.ClickSmallFightTwice(); });
  // When the level is refused, the mission page is neither filled nor opened.
  if (!CampaignLevel::Choose(level)) return;

  const auto w = static_cast<std::size_t>(numberCampaignWorldClicked);
  SetText(txtChapter1, w < db->CampaignNames.size() ? db->CampaignNames[w] : "");
  SetText(txtnumberMap, "Camp : <color=yellow>" + CampaignLevel::Label(level));
  const MisionCampaign& mission = Mission(db->progressCampaign, level);
  // Same order as in ShowStars. The loop below runs over objStarComplete, which must therefore
  // have no more than three entries.
  const bool stars[] = {mission.isClearCampaign, mission.isPassTime, mission.isPassDame};
  for (std::size_t star = 0; star < objStarComplete.size(); ++star) SetActive(objStarComplete[star], stars[star]);
  // A limit of 150 seconds reads as 2 minute 30 seconds.
  SetText(txtTimeMission, "Clear level under " + std::to_string(mission.timePassCampaign / 60) + " minute " +
                              std::to_string(mission.timePassCampaign % 60) + " seconds");
  // The exact comparison works because 0.75 has an exact binary form; a value that differs at all
  // gets the 50% text.
  SetText(txtTakeDameMisson, mission.dameCanLost == kHighHealthMission
                                 ? "Clear level with more than 75% mecha's HP"
                                 : "Clear level with more than 50% mecha's HP");
  if (level < static_cast<int>(db->rewardCampaignWins.size())) {
    const RewardCampaignWin& reward = db->rewardCampaignWins[static_cast<std::size_t>(level)];
    std::string text = "<sprite=1>" + std::to_string(reward.golds) + "  <sprite=2>" + std::to_string(reward.nanoChips);
    // Gems are listed only as long as the level has not been cleared.
    if (!mission.isClearCampaign) text += "  <sprite=0>" + std::to_string(reward.gems);
    SetText(txtRewardCampaign, text);
  } else {
    Log::Error("campaign: no reward row for level ", level);
    SetText(txtRewardCampaign, "");
  }
  ChangeUIPlayerTeam();
  Master::PushStack(cgCampaignShowInfor.Get(), ClassStack::kPage);
}

void ClickCampaignSetting::ChangeUIPlayerTeam() {
  DatabaseManager* db = Db();
  if (!db) return;
  // Starts with each slot marked empty; what no member fills is hidden at the end, which also
  // clears members who have left the team.
  std::array<bool, kSlotCount> occupied{};
  for (const ElementCharacter* mecha : db->GetListCharacterUsing()) {
    const int slot = mecha->IndexOfChooseManager;
    if (slot < 0 || slot >= kSlotCount) continue;
    const auto s = static_cast<std::size_t>(slot);
    // A card that could not be shown leaves its slot marked empty, so the slot is hidden below.
    if (ShowMechaCard(slotCards[s], *mecha) == 0) continue;
    SetText(slotCards[s].level, "Lv." + std::to_string(mecha->Level));
    occupied[s] = true;
    SetActive(objSlotCharacters[s], true);
  }
  // Off before on: when the lead has not changed, both calls hit the same slot and it must end up
  // lit.
  ShowLead(oldFirstCharacter, false);
  oldFirstCharacter = db->userData.IndexSelectedTeamManager;
  ShowLead(oldFirstCharacter, true);
  for (std::size_t slot = 0; slot < kSlotCount; ++slot)
    if (!occupied[slot]) SetActive(objSlotCharacters[slot], false);
}

void ClickCampaignSetting::ShowLead(int slot, bool on) {
  if (slot >= 0 && slot < kSlotCount) SetActive(objHightLights[static_cast<std::size_t>(slot)], on);
}

void ClickCampaignSetting::ChangeFirstPlayer(int number) {
  // A tap on the present lead neither redraws nor saves anything.
  if (number == oldFirstCharacter) return;
  DatabaseManager* db = Db();
  const ElementCharacter* member = db ? db->GetCharacterUsing(number) : nullptr;
  // An empty slot or a mecha with health below 1 cannot take the lead.
  if (!member || member->CurrentHealth < 1) return;
  if (TeamSelectManager* team = TeamSelectManager::THIS.Get()) team->ChangeFirstPlayerUI(number);
  ShowLead(oldFirstCharacter, false);
  oldFirstCharacter = number;
  ShowLead(number, true);
  db->userData.IndexSelectedTeamManager = number;
  db->SaveElementUserData("user.IndexSelectedTeamManager", std::to_string(number));
}

// The whole bag is granted here, in one frame of saves; the popup only shows it.
void ClickCampaignSetting::GetStar(int number) {
  Click();
  // Reset before the checks, so the flag can only describe the bag of this call.
  isHaveGacha = false;
  DatabaseManager* db = Db();
  TopPanelController* wallet = Master::m_TopPanelController.Get();
  const int world = numberCampaignWorldClicked;
  // Nothing is granted or marked until this and the two checks below have passed, so a refused bag
  // can still be taken later.
  if (!db || !wallet || number < 0 || number >= kBagCount || world < 0 || world >= kWorldCount) return;
  ProgressCampaign& progress = db->progressCampaign;
  // With 16 stars two milestones are reached, so bags 0 and 1 pass and bag 2 is refused. The
  // second test keeps a repeated tap from paying the same bag twice.
  if (number >= MilestonesReached(StarsOf(progress, world)) || BagTaken(progress, world, number)) {
    Log::Warning("campaign: bag ", number, " of world ", world, " is not there to take");
    return;
  }
  const auto w = static_cast<std::size_t>(world);
  const auto b = static_cast<std::size_t>(number);
  // The order matters, as each index is used only after its size test. Two rewards are required
  // because both are read below.
  if (w >= db->dataCollectStarCampaigns.size() || b >= db->dataCollectStarCampaigns[w].listRewardStar.size() ||
      db->dataCollectStarCampaigns[w].listRewardStar[b].rewardStars.size() < 2) {
    Log::Error("campaign: no reward row for bag ", number, " of world ", world, "; it stays");
    return;
  }
  if (Stage() == kStageCampaignBag) Tutorial([](TutorialMainScene& t) { t.ClickGetRewardCampaign(); });
  const std::vector<RewardStar>& rewards = db->dataCollectStarCampaigns[w].listRewardStar[b].rewardStars;
  reward1 = rewards[0];
  reward2 = rewards[1];

  const bool capsule =
      reward1.typeReward >= kFirstCapsuleType && reward1.typeReward <= static_cast<int>(TypeRewardCampaign::GachaPack4);
  switch (static_cast<TypeRewardCampaign>(reward1.typeReward)) {
    case TypeRewardCampaign::Gold:
      SetText(txtRewardResource, "<sprite=1>" + std::to_string(reward1.numberReward));
      wallet->IncreaseGold(reward1.numberReward, false, nullptr);
      break;
    case TypeRewardCampaign::Gems:
      SetText(txtRewardResource, "<sprite=0>" + std::to_string(reward1.numberReward));
      wallet->IncreaseGem(reward1.numberReward, false, nullptr);
      break;
    // Capsules come through here and are granted further down.
    default:
      break;
  }
  // The left side shows either this text or the capsule picture.
  if (Text* t = txtRewardResource.Get()) t->gameObject().SetActive(!capsule);
  ShowPicture(imgRewardLeft, &Master::sprGachas, reward1.typeReward - kFirstCapsuleType, capsule);
  if (capsule) {
    typeGacha = reward1.typeReward - kFirstCapsuleType;
    // Makes ClickOkGetStarReward open the reveal before it would close the popup.
    isHaveGacha = true;
    SetText(txtNumberRewardLeft, "x" + std::to_string(reward1.numberReward));
    // One capsule of three draws, granted now and revealed at the confirmation.
    if (GachaController* draws = GachaController::THIS.Get())
      for (int slot = 0; slot < kDrawsPerCapsule; ++slot) draws->Random_Gacha(typeGacha, slot);
    else
      Log::Error("campaign: no capsule engine; the bag's capsule of type ", typeGacha, " gives nothing");
  } else {
    // Removes the count that an earlier capsule bag may have left.
    SetText(txtNumberRewardLeft, "");
  }

  // The distance from SmallExp serves as index into both the food pictures and the player's item
  // counts.
  const int food = reward2.typeReward - kFirstExperienceType;
  ShowPicture(imgRewardRight, &Master::sprFoods, food, true);
  SetText(txtNumberRewardRight, "x" + std::to_string(reward2.numberReward));
  std::vector<int>& items = db->userData.ObjLevelUpHave;
  if (food >= 0 && food <= kLastExperienceKind && reward2.numberReward > 0) {
    // The stored list may be shorter than the kinds: with two entries and food 2 it grows to
    // three, and the reward is added to the new 0.
    if (static_cast<int>(items.size()) <= food) items.resize(static_cast<std::size_t>(food) + 1, 0);
    items[static_cast<std::size_t>(food)] += reward2.numberReward;
  }
  // Marked ahead of ShowBags, which reads the mark to hide the bag.
  MarkBagTaken(progress, world, number);
  rewardShown_ = true;

  if (capsule) db->SaveDataMap();
  db->SaveDataUser(true);
  db->GSSaveCampaign("camepangea", "");
  ShowBags(world, StarsOf(progress, world));
  Master::PushStack(cgPopupStarReward.Get(), ClassStack::kPopup);
}

void ClickCampaignSetting::ClickOkGetStarReward() {
  Click();
  if (Stage() == kStageCampaignBag) Tutorial([](TutorialMainScene& t) { t.HightLightBackReward(); });
  // A second tap finds the flag down and stops here, so the reveal or the closing happens once per
  // bag.
  if (!rewardShown_) return;
  rewardShown_ = false;
  if (isHaveGacha) {
    isHaveGacha = false;
    if (SoundController* sound = SoundController::THIS.Get()) sound->PlayEffect(sound->capsultAudio);
    // The return skips BackClick when the reveal opens. Without a capsule popup the reward popup
    // closes as for a plain bag; the draws were already made in GetStar.
    if (PopupGachaOpen* popup = PopupGachaOpen::THIS.Get()) {
      popup->InitGacha(kDrawsPerCapsule, typeGacha);
      return;
    }
  }
  Master::BackClick(false);
}

}  // namespace game

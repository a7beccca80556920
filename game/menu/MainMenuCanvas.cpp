/*
 * Drives the hub screen: its buttons open pages and popups on the Master panel stack, and three
 * buildings count down to rewards the player collects. Start seeds that stack and then opens what
 * the last mode in Master::typeMap calls for. Each building runs in a loop: CheckTime or ResetTime
 * sets the seconds left, Tick counts them down once a second until the reward is ready, and
 * Collect pays it and calls ResetTime to begin again. Several button handlers also compare the
 * tutorial stage with their own step and report the click when it matches.
 */
#include "game/menu/MainMenuCanvas.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <random>

#include "engine/audio/AudioListener.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/core/Settings.hpp"
#include "engine/services/Services.hpp"
#include "engine/services/StoreService.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/battle/BattlePool.hpp"
#include "game/battle/HealthSub.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/economy/ControllerMechaPackScroll.hpp"
#include "game/economy/DailyQuest.hpp"
#include "game/economy/DailyRewardController.hpp"
#include "game/economy/GachaManagerUI.hpp"
#include "game/economy/IAPController.hpp"
#include "game/economy/ShopController.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/MenuHooks.hpp"
#include "game/frame/ObjectPooling.hpp"
#include "game/frame/PauseTimers.hpp"
#include "game/frame/SoundController.hpp"
#include "game/frame/Transition.hpp"
#include "game/menu/ClickCampaignSetting.hpp"
#include "game/menu/Collection.hpp"
#include "game/menu/MenuCalls.hpp"
#include "game/menu/ProductionBuilding.hpp"
#include "game/menu/TeamSelectManager.hpp"
#include "game/menu/TopPanelController.hpp"
#include "game/menu/UpgradeBuilding.hpp"
#include "game/online/HandleFireBase.hpp"
#include "game/online/NotificationManager.hpp"
#include "game/tutorial/TutorialMainScene.hpp"

namespace game {

namespace {
// Values of Master::typeMap. Start reads it to reopen the matching page, and
// CLickFightInTeamSelect to choose between a raid and loading the battle scene directly.
constexpr int kModeRaid = 0;
constexpr int kModeOwnBase = 1;
constexpr int kModeCampaign = 2;
constexpr int kModeBossTest = 4;
// Tutorial stages. Start treats 9 and above as finished. The lower ones are steps on which a
// certain button reports its click, except kStageRaidFight, which CLickFightInTeamSelect advances
// itself.
constexpr int kStageFinished = 9;
constexpr int kStageEditTeam = 2;
constexpr int kStageRaidFight = 4;
constexpr int kStageGacha = 5;
constexpr int kStageEditBase = 6;
constexpr int kStagePvp = 7;
constexpr int kStageShop = 8;

using menu_calls::Stage;

using menu_calls::Click;

void LogEvent(const char* name) {
  if (HandleFireBase* analytics = HandleFireBase::THIS.Get()) analytics->LogEvent(name);
}

// The hook of the main-screen tutorial, when a controller runs.
using menu_calls::Tutorial;

void InitTeamScreen() {
  if (TeamSelectManager* team = TeamSelectManager::THIS.Get()) team->InitUI();
}

void SaveRegenTime() {
  if (DatabaseManager* db = Master::DataBase.Get()) db->SaveRegenTime();
}

void Page(const Handle<CanvasGroup>& panel) {
  Master::PushStack(panel.Get(), ClassStack::kPage);
}
void Popup(const Handle<CanvasGroup>& panel) {
  Master::PushStack(panel.Get(), ClassStack::kPopup);
}

void SetActive(const Handle<GameObject>& object, bool on) {
  if (GameObject* o = object.Get()) o->SetActive(on);
}
}  // namespace

void MainMenuCanvas::Awake() {
  THIS = this;
  // The hooks are static and can be called after this hub is gone; the Handle then yields null and
  // the call does nothing.
  Handle<MainMenuCanvas> self(this);
  MenuHooks::loadCanvasFindMatch = [self](const std::string& id) {
    if (MainMenuCanvas* hub = self.Get()) hub->LoadCanvasFindMatch(id);
  };
  MenuHooks::showDotTeam = [self] {
    if (MainMenuCanvas* hub = self.Get()) SetActive(hub->objDotTeam, true);
  };
}

void MainMenuCanvas::OnDestroy() {
  // A newer hub may already have replaced THIS and the hooks, and its registrations must stay.
  if (THIS.Get() != this) return;
  THIS.Reset();
  MenuHooks::loadCanvasFindMatch = nullptr;
  MenuHooks::showDotTeam = nullptr;
  MenuHooks::mainMenuCanvasGroup.Reset();
}

void MainMenuCanvas::Start() {
  THIS = this;
  if (Master* hub = Master::instance)
    if (AudioListener* listener = hub->GetComponent<AudioListener>()) listener->SetEnabled(true);
  if (SoundController* sound = SoundController::THIS.Get()) sound->PlaySound(bgMusic, true);
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) {
    Log::Error("main screen: no data hub");
    return;
  }
  if (Text* t = txtGolds.Get()) t->text = std::to_string(db->userData.Coins);
  if (Text* t = txtGems.Get()) t->text = std::to_string(db->userData.Gems);
  CheckTime();
  if (DailyQuest* quests = DailyQuest::THIS.Get()) quests->CheckDailyQuest();

  // The stack always starts with the exit popup under the hub page.
  canvasGroup = GetComponent<CanvasGroup>();
  MenuHooks::mainMenuCanvasGroup = canvasGroup;
  // The stack is static and may still hold panels of an earlier scene, so it is emptied first. The
  // Page and Popup calls of Start must come after this, or their panels would be dropped.
  Master::stackCanvasGroup.clear();
  Master::stackCanvasGroup.emplace_back(canvasGroupExitGame.Get(), ClassStack::kPopup);
  Master::stackCanvasGroup.emplace_back(canvasGroup.Get(), ClassStack::kPage);
  if (DailyRewardController* board = DailyRewardController::THIS.Get()) board->CheckHaveReward();

  if (Master::typeMap == kModeCampaign) GoCampaign();
  // The side tabs and the return to the base page wait until the tutorial stage is at least 9; the
  // map data is loaded here only at exactly 9.
  if (db->userData.IndexProgressTutorial >= kStageFinished) {
    ShowMenu();
    if (db->userData.IndexProgressTutorial == kStageFinished) db->GSLoadDataMap("", nullptr);
    if (Master::typeMap == kModeOwnBase || Master::typeMap == kModeBossTest) LoadBaseScreenPanel(false);
    if (Master::typeMap == kModeRaid) OfferMechaPack();
  }
  if (!TeamCanFight()) WarnNoMecha();
  // The flag lives on the Master hub and not on this screen, so reopening the menu does not repeat
  // the check while that hub exists.
  if (Master* hub = Master::instance; hub && !hub->isFirstRegens) {
    hub->isFirstRegens = true;
    db->CheckRegens();
  }
  ShowDot();
}

// A visit whose turn falls while the store is not ready is counted and skipped.
void MainMenuCanvas::OfferMechaPack() {
  // The counter starts at 1 and is stored one higher before the test, so the first visit that can
  // show the offer is number kMechaPackEvery.
  const int visits = Prefs::GetInt(kMechaPackKey, 1);
  Prefs::SetInt(kMechaPackKey, visits + 1);
  if (visits % kMechaPackEvery == 0 && IAPController::IsInitialized()) ShowMechaPack(false);
}

void MainMenuCanvas::ShowDot() {
  // An unset key counts as not clicked yet, so a new player sees these dots. This check and the
  // next only light dots; the last two only switch them off.
  if (!Prefs::GetBool(kClickLeaderBoardKey, false)) {
    SetActive(objdotRank, true);
    SetActive(objDotLedearboard, true);
    SetActive(objDotPlayerInfor, true);
  }
  const DatabaseManager* db = Master::DataBase.Get();
  if (db && !db->managerRevenger.listAttackPlayer.empty()) {
    SetActive(objDotRevenger, true);
    SetActive(objDotPlayerInfor, true);
  }
  if (!Master::isDotShowPvp) SetActive(objDotPvp, false);
  if (db && db->mapInformation.currentObjectCount.empty()) {
    SetActive(objDotBase, false);
    SetActive(objDotFixBase, false);
  }
}

bool MainMenuCanvas::TeamCanFight() const {
  // With no hook installed the team counts as able to fight, so a missing team screen does not
  // bring up the warning.
  return !MenuHooks::checkIsHaveCharacter || MenuHooks::checkIsHaveCharacter();
}

void MainMenuCanvas::WarnNoMecha() {
  Popup(canvasGroupWarningEditMecha);
}

void MainMenuCanvas::ShowMenu() {
  SetActive(functionTabLeft, true);
  SetActive(functionTabRight, true);
  SetActive(funtionMechaPack, true);
}

void MainMenuCanvas::GoCampaign() {
  if (ClickCampaignSetting* campaign = ClickCampaignSetting::THIS.Get())
    campaign->CampainSetting();
  else
    Page(cgCampaign);
}

void MainMenuCanvas::LoadBaseScreenPanel(bool isShowSound) {
  if (isShowSound) Click();
  Master::ChangeTeam();
  // Set before the team check, so the mode is own base even when the warning appears instead of
  // the page.
  Master::typeMap = kModeOwnBase;
  SaveRegenTime();
  if (Stage() == kStageEditBase) Tutorial([](TutorialMainScene& t) { t.ClickEditBase(); });
  if (TeamCanFight())
    Page(canvasGroupEditBase);
  else
    WarnNoMecha();
}

void MainMenuCanvas::LoadBaseScreen() {
  LogEvent("PLAY_BUILD_BASE");
  Master::ChangeTeam();
  Transition::LoadNewScene("EditMap", 0, -1);
}

void MainMenuCanvas::LoadScenePlayGame() {
  Transition::LoadNewScene("Campain", 0, -1);
}

void MainMenuCanvas::CLickFightInTeamSelect() {
  if (DatabaseManager* db = Master::DataBase.Get()) {
    // The stamp goes in before the save so that it is stored together with the character list.
    db->characterManager.TimeRepairShop = Master::dateTimeNow.ToString();
    db->SaveListCharacter();
  }
  if (SoundController* sound = SoundController::THIS.Get()) sound->PlayEffect(sound->btnFightAudio);
  if (Master::typeMap != kModeRaid) {
    Tutorial([](TutorialMainScene& t) { t.ClickFight(); });
    Transition::LoadNewScene("Campain", 0, -1);
    return;
  }
  DatabaseManager* db = Master::DataBase.Get();
  // Moves the tutorial from stage 4 to 5 when its raid starts; other stages stay as they are.
  if (db && db->userData.IndexProgressTutorial == kStageRaidFight) db->userData.IndexProgressTutorial = kStageRaidFight + 1;
  // The find-match page does the actual start: its Fight saves the team, loads the scene and
  // ignores a second tap. The hook is empty when that page is not there.
  if (MenuHooks::findMatchFight)
    MenuHooks::findMatchFight();
  else
    Log::Warning("fight: a raid starts from the find-match screen, which is not there");
}

void MainMenuCanvas::LoadTeamManagerPanel() {
  SetActive(objDotTeam, false);
  Click();
  Master::ChangeTeam();
  Master::DisableItemCharacter();
  InitTeamScreen();
  SaveRegenTime();
  Page(cgTeamSelectManager);
}

void MainMenuCanvas::LoadTeamManagerScene() {
  SetActive(objDotTeam, false);
  Click();
  // Unlike LoadTeamManagerPanel, this entry switches the character info off and reports the click
  // at tutorial stage 2, but does not call Master::ChangeTeam.
  Master::OnOffCharacterInfo(false, "");
  if (Stage() == kStageEditTeam) Tutorial([](TutorialMainScene& t) { t.ClickEditTeam(); });
  Master::DisableItemCharacter();
  InitTeamScreen();
  SaveRegenTime();
  Page(cgTeamSelectManager);
}

void MainMenuCanvas::CLickHideWaringEditMecha() {
  Click();
  SaveRegenTime();
  Page(cgTeamSelectManager);
}

void MainMenuCanvas::LoadShopController(int typeShop) {
  Click();
  if (Stage() == kStageShop) Tutorial([](TutorialMainScene& t) { t.ClickShop(); });
  Page(canvasGroupShop);
  if (ShopController* shop = ShopController::THIS.Get()) shop->InitShop(typeShop);
}

void MainMenuCanvas::LoadGachaScene() {
  LogEvent("PLAY_GACHA");
  Click();
  Page(cgGroupGacha);
  if (GachaManagerUI* fusionCore = GachaManagerUI::THIS.Get()) fusionCore->CheckNotEnoughChips(true);
  if (Stage() == kStageGacha) Tutorial([](TutorialMainScene& t) { t.ClickGacha(); });
}

void MainMenuCanvas::LoadCanvasFindMatch(const std::string& idRevenger) {
  Click();
  LogEvent("PLAY_PVP");
  Master::ChangeTeam();
  // Read once up front: ClickPvp may move the tutorial on, and the branch below must use the stage
  // in which the tap was made.
  const int stage = Stage();
  if (stage == kStagePvp) Tutorial([](TutorialMainScene& t) { t.ClickPvp(); });
  // Makes a later press of the fight button take the raid branch of CLickFightInTeamSelect.
  Master::typeMap = kModeRaid;
  SaveRegenTime();
  std::string target = idRevenger;
  // After the tutorial the raid goes to the requested player, or to a search by points when
  // idRevenger is empty. A team that cannot fight stops here, before the page opens.
  if (stage == kStageFinished) {
    if (!TeamCanFight()) {
      WarnNoMecha();
      return;
    }
  } else {
    // The tutorial raids its own account, whoever was asked for.
    target = Settings::GetString(kTutorialOpponentSetting);
  }
  Page(canvasGroupFindMatch);
  // The argument true asks for payment, but FindMatch charges only a search by points; a target id
  // makes the raid free.
  if (MenuHooks::findMatch) MenuHooks::findMatch(target, true);
}

void MainMenuCanvas::LoadDailyQuest() {
  Click();
  if (DailyQuest* quests = DailyQuest::THIS.Get()) quests->CheckDailyQuest();
  Page(cgDailyQuest);
}

void MainMenuCanvas::ShowDailyReward() {
  Click();
  Popup(cgDailyReward);
  if (DailyRewardController* board = DailyRewardController::THIS.Get()) board->CheckHaveReward();
}

void MainMenuCanvas::ShowPlayerInfor() {
  Click();
  Page(canvasGroupPlayerInfor);
}

void MainMenuCanvas::ShowCollection() {
  Click();
  Master::DisableCollection();
  if (Collection* collection = Collection::THIS.Get()) {
    collection->Init();
    collection->DefaultSetting();
  }
  Page(canvasGroupCollection);
}

void MainMenuCanvas::ShowMechaPack(bool isShowSound) {
  if (isShowSound) Click();
  if (ControllerMechaPackScroll* packs = controllerMechaPack.Get()) packs->ShowData();
  Popup(cgMechaPack);
}

void MainMenuCanvas::UpgradeBuilding() {
  Page(canvasGroupUpgradeBuilding);
}

// The fields of one building on the hub.
struct MainMenuCanvas::Slot {
  // The references point into the hub's own fields, so writing isCanGet or number through a Slot
  // changes the hub. A Slot must not outlive it.
  const ProductionBuilding& building;
  bool& isCanGet;
  int& number;
  Handle<Text>& txtTime;
  Handle<Text>& txtTime2;
  Handle<GameObject>& objGift;
  Handle<GameObject>& objGetReward;
};

MainMenuCanvas::Slot MainMenuCanvas::SlotOf(int slot) {
  const ProductionBuilding& b = ProductionBuilding::OfSlot(slot);
  // 0 is the miner, 1 the chip maker, and any other value falls through to the cryptobank, so
  // callers must keep to 0 to 2.
  if (slot == 0) return {b, isCanGetMiner, numberMiner, txtTimeMiner, txtTimeMiner2, objGiftNetMiner, objGetRewardCoin};
  if (slot == 1)
    return {b, isCanGetChipMaker, numberChipMaker, txtTimeChipmaker, txtTimeChipmaker2, objGiftChipMaker, objGetRewardChip};
  return {b, isCanGetCryptobank, numberCryptobank, txtTimeCryptobank, txtTimeCryptobank2, objGiftCryptoBank,
          objGetRewardGem};
}

namespace {
constexpr float kTickSeconds = 1;
constexpr float kSecondsPerHour = 3600;

double& TimeLeft(int slot) {
  // The seconds left are kept in static storage outside the hub. The slot is used as an index
  // without a check.
  return PauseTimers::timeRunGifts[static_cast<std::size_t>(slot)];
}
// The container of the upgrade page's countdown text.
void ShowPageCountdown(const Handle<Text>& text, bool on) {
  if (Text* t = text.Get())
    if (Transform* parent = t->transform().parent()) parent->gameObject().SetActive(on);
}
bool Visible(const Handle<CanvasGroup>& group) {
  const CanvasGroup* g = group.Get();
  // Alpha alone decides, and a missing group counts as hidden.
  return g && g->alpha != 0;
}

constexpr float kShakeStrength = 0.3f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomnessDegrees = 90;

// The ready reward icon's scale shakes for ever: kShakeVibrato swings a cycle, each along a
// direction turned at random within the randomness, fading out over the cycle.
void ShakeIcon(const Handle<GameObject>& icon, const ProductionBuilding& building) {
  GameObject* object = icon.Get();
  if (!object) return;
  // Static, so a later icon continues the random sequence instead of repeating the directions of
  // the first.
  static std::minstd_rand random(20261228);
  std::uniform_real_distribution<float> turn(-kShakeRandomnessDegrees, kShakeRandomnessDegrees);
  // Shared because the tween callback keeps using the directions long after this call has
  // returned.
  auto directions = std::make_shared<std::array<Vector2, kShakeVibrato>>();
  float angle = 45;
  for (Vector2& d : *directions) {
    // Half a turn plus or minus up to 90 degrees, so a swing points at least 90 degrees away from
    // the one before. Starting from 45, the first direction falls between 135 and 315.
    angle += 180 + turn(random);
    const float radians = angle * 3.14159265f / 180;
    d = {std::cos(radians), std::sin(radians)};
  }
  Handle<GameObject> target = icon;
  Tweens::To([] { return 0.0f; },
             [target, directions](float p) {
               GameObject* o = target.Get();
               if (!o) return;
               // At p = 1 the product is 10, one past the last direction, so the clamp holds it at
               // 9.
               const int swing = std::clamp(static_cast<int>(p * kShakeVibrato), 0, kShakeVibrato - 1);
               // The sine makes one hump per swing and 1 - p shrinks the humps. At p = 0.25, in
               // the middle of swing 2, the sine is 1 and the size is 0.3 * 0.75 = 0.225.
               const float size = kShakeStrength * (1 - p) * std::fabs(std::sin(p * kShakeVibrato * 3.14159265f));
               o->transform().SetLocalScale(Vector2::One() + (*directions)[static_cast<std::size_t>(swing)] * size);
             },
             1, building.shakeSeconds)
      .SetEase(Ease::InBounce)
      .SetLoops(-1)
      .SetId(building.tweenId)
      .SetTarget(*object);
}

// The floating "+N" of a collected reward, where the reward flies from.
void ShowCollectedLabel(Transform* anchor, int amount) {
  ObjectPooling* pool = Master::ObjectPoolingMaster.Get();
  GameObject* label = pool ? pool->GetPooledObject(BattlePool::kSubHealth) : nullptr;
  if (!label) {
    Log::Warning("buildings: no floating label \"", BattlePool::kSubHealth, "\" in this scene");
    return;
  }
  // Placed before it is switched on, so the pooled label does not show up where it was last used.
  if (anchor) label->transform().SetPosition(TopPanelController::WorldPointOf(*anchor));
  label->SetActive(true);
  if (HealthSub* text = label->GetComponent<HealthSub>()) text->AsignString("+" + std::to_string(amount));
}
}  // namespace

std::string MainMenuCanvas::timeString(double t) {
  // The fraction is cut off, and minutes and seconds are padded to two digits: 3725.9 gives
  // "1:02:05".
  const long long whole = static_cast<long long>(t);
  const long long hours = whole / 3600 % 24, minutes = whole / 60 % 60, seconds = whole % 60;
  std::string text = std::to_string(hours) + ":";
  if (minutes < 10) text += "0";
  text += std::to_string(minutes) + ":";
  if (seconds < 10) text += "0";
  return text + std::to_string(seconds);
}

void MainMenuCanvas::CheckTime() {
  const DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  for (int slot = 0; slot < 3; ++slot) {
    // harvestTime is a pointer to member that picks this building's field in the user data.
    const std::string& stored = db->userData.*ProductionBuilding::OfSlot(slot).harvestTime;
    std::string error;
    const std::optional<DateTime> harvest = DateTime::Parse(stored, &error);
    if (!harvest) Log::Error("building ", ProductionBuilding::OfSlot(slot).name, ": bad harvest time '", stored, "': ", error);
    // An unreadable time makes the building ready rather than holding its yield back for ever.
    TimeLeft(slot) = harvest ? *harvest - Master::dateTimeNow : 0;
    // The first tick runs at once. A harvest time already past gives a negative rest, so the
    // building becomes ready here.
    Tick(slot);
  }
}

void MainMenuCanvas::Tick(int slot) {
  Slot s = SlotOf(slot);
  // A ready building waits for Collect; counting on would start its shake again.
  if (s.isCanGet) return;
  double& left = TimeLeft(slot);
  left -= 1;
  // Counts first and tests afterwards: 3 seconds left show as 2 on the first tick, and the tick
  // one second later reaches 1 and makes the reward ready.
  if (left <= 1) {
    const DatabaseManager* db = Master::DataBase.Get();
    // The amount comes from the building's level at the moment it becomes ready; Collect pays this
    // stored number without reading the level again.
    s.number = db ? ProductionBuilding::Row(s.building, db->userData.*s.building.level).NumberNetCoins : 0;
    if (Text* t = s.txtTime.Get()) t->text = "Reward:" + std::to_string(s.number);
    ShakeIcon(s.objGetReward, s.building);
    ShowPageCountdown(s.txtTime2, false);
    SetActive(s.objGift, true);
    s.isCanGet = true;
    return;
  }
  const std::string shown = timeString(left);
  if (Text* t = s.txtTime.Get()) t->text = shown;
  if (Text* t = s.txtTime2.Get()) t->text = shown;
  // An unfinished tick books the next one, so the chain ends by itself when the reward is ready.
  // The Handle makes a late call harmless once the hub is gone.
  Master::WaitAndDo(kTickSeconds, [self = Handle<MainMenuCanvas>(this), slot] {
    if (MainMenuCanvas* hub = self.Get()) hub->Tick(slot);
  }, this);
}

void MainMenuCanvas::Collect(int slot, int pageClick) {
  Slot s = SlotOf(slot);
  // The class name needs its namespace here, because the member function UpgradeBuilding hides it
  // inside this class.
  game::UpgradeBuilding* page = upgradePage.Get();
  // A building still counting has nothing to pay, so the tap selects it on the upgrade page. The
  // page is pushed only if it is not visible already.
  if (!s.isCanGet) {
    if (page) page->ClickBuilding(pageClick);
    if (!Visible(canvasGroupUpgradeBuilding)) UpgradeBuilding();
    return;
  }
  TopPanelController* wallet = Master::m_TopPanelController.Get();
  // Checked before anything is cleared, so without a wallet the reward stays ready for a later
  // tap.
  if (!wallet) {
    Log::Error("building ", s.building.name, ": no wallet, the reward stays");
    return;
  }
  // Cleared before paying, so a repeated tap takes the branch above. It must also be false before
  // ResetTime, whose Tick returns at once while it is set.
  s.isCanGet = false;
  if (SoundController* sound = SoundController::THIS.Get()) sound->PlayEffect(sound->coinChipGemsAudio);
  if (GameObject* icon = s.objGetReward.Get()) {
    // The endless shake keeps writing the scale, so it is stopped before the scale is set back, or
    // it would overwrite the reset.
    Tweens::Kill(s.building.tweenId);
    icon->transform().SetLocalScale(Vector2::One());
  }
  if (page) page->ClickBuilding(pageClick);
  // The reward flies from the text the player is looking at: the upgrade page's countdown when
  // that page is visible, otherwise the hub's.
  Text* anchor = Visible(canvasGroupUpgradeBuilding) ? s.txtTime2.Get() : s.txtTime.Get();
  Transform* from = anchor ? &anchor->transform() : nullptr;
  ShowCollectedLabel(from, s.number);
  switch (s.building.yield) {
    case ProductionBuilding::Yield::Gold: wallet->IncreaseGold(s.number, true, from); break;
    case ProductionBuilding::Yield::Chip: wallet->IncreaseChip(s.number, true, from); break;
    case ProductionBuilding::Yield::Gem: wallet->IncreaseGem(s.number, true, from); break;
  }
  SetActive(s.objGift, false);
  Master::CompleteDailyQuest(s.building.dailyQuest);
  ResetTime(slot);
}

void MainMenuCanvas::ResetTime(int slot) {
  Slot s = SlotOf(slot);
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  Tweens::Kill(s.building.tweenId);
  if (GameObject* icon = s.objGetReward.Get()) icon->transform().SetLocalScale(Vector2::One());
  const float hours = ProductionBuilding::Row(s.building, db->userData.*s.building.level).TimeHourWaitComplete;
  // A reference into the user data: the assignment below updates the value in memory, and the same
  // string is then saved under harvestPath.
  std::string& harvest = db->userData.*s.building.harvestTime;
  // The stored date and the running counter come from the same hours. A wait of 2 hours gives a
  // date 7200 seconds ahead and a counter of 7200, which Tick first shows as 1:59:59.
  harvest = Master::dateTimeNow.AddSeconds(hours * kSecondsPerHour).ToString();
  TimeLeft(slot) = hours * kSecondsPerHour;
  // Tick hid this countdown when the reward became ready, so it has to be shown again.
  ShowPageCountdown(s.txtTime2, true);
  Tick(slot);
  db->SaveElementUserData(s.building.harvestPath, harvest);
  // Only the cryptobank goes on to schedule a notification, timed to the same wait as its
  // countdown.
  if (slot != 2) return;
  if (NotificationManager* notifications = NotificationManager::THIS.Get())
    notifications->Button_SendNotification_Alarm(NotificationManager::NewMessageId(),
                                                 static_cast<float>(hours * kSecondsPerHour), "Cryptobank Machine",
                                                 "You have just received a reward!", true, true, true, "clock");
}

void MainMenuCanvas::ResetTimeMiner() { ResetTime(0); }
void MainMenuCanvas::ResetTimeMakerChip() { ResetTime(1); }
void MainMenuCanvas::ResetTimeCryptobank() { ResetTime(2); }

// The slot number selects the hub's fields, while the BuildingClick value tells the upgrade page
// which building was tapped; the two must name the same building.
void MainMenuCanvas::GetMiner() { Collect(0, static_cast<int>(BuildingClick::Netminer)); }
void MainMenuCanvas::GetChipMaker() { Collect(1, static_cast<int>(BuildingClick::Chipmaker)); }
void MainMenuCanvas::GetCryptobank() { Collect(2, static_cast<int>(BuildingClick::Cryptobank)); }

void MainMenuCanvas::ClickSetting() {
  Click();
  // Set without notifying, so showing the saved volume does not run the slider's change handler.
  // With nothing saved the slider shows 1.
  if (Slider* slider = silderVolume.Get()) slider->SetValueWithoutNotify(Prefs::GetFloat(Master::kVolumeKey, 1.0f));
  Popup(cgSetting);
}

void MainMenuCanvas::ClosePopup() {
  Master::BackClick(false);
}

void MainMenuCanvas::ConfirmExitGame() {
  engine().Quit();
}

}  // namespace game

#include "game/menu/MainMenuCanvas.hpp"

#include "engine/audio/AudioListener.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/core/Settings.hpp"
#include "engine/services/Services.hpp"
#include "engine/services/StoreService.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/MenuHooks.hpp"
#include "game/frame/SoundController.hpp"
#include "game/frame/Transition.hpp"
#include "game/menu/TeamSelectManager.hpp"
#include "game/online/HandleFireBase.hpp"
#include "game/tutorial/TutorialMainScene.hpp"

namespace game {

namespace {
constexpr int kModeRaid = 0;
constexpr int kModeOwnBase = 1;
constexpr int kModeCampaign = 2;
constexpr int kModeBossTest = 4;
constexpr int kStageFinished = 9;
constexpr int kStageEditTeam = 2;
constexpr int kStageRaidFight = 4;
constexpr int kStageGacha = 5;
constexpr int kStageEditBase = 6;
constexpr int kStagePvp = 7;
constexpr int kStageShop = 8;

int Stage() {
  const DatabaseManager* db = Master::DataBase.Get();
  return db ? db->userData.IndexProgressTutorial : -1;
}

void Click() {
  if (SoundController* sound = SoundController::THIS.Get()) sound->ButtonAudio();
}

void LogEvent(const char* name) {
  if (HandleFireBase* analytics = HandleFireBase::THIS.Get()) analytics->LogEvent(name);
}

// The hook of the main-screen tutorial, when a controller runs.
template <class F>
void Tutorial(F&& hook) {
  if (TutorialMainScene* tutorial = TutorialMainScene::THIS.Get()) hook(*tutorial);
}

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
  Handle<MainMenuCanvas> self(this);
  MenuHooks::loadCanvasFindMatch = [self](const std::string& id) {
    if (MainMenuCanvas* hub = self.Get()) hub->LoadCanvasFindMatch(id);
  };
  MenuHooks::showDotTeam = [self] {
    if (MainMenuCanvas* hub = self.Get()) SetActive(hub->objDotTeam, true);
  };
}

void MainMenuCanvas::OnDestroy() {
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
  // The production countdowns, the daily quests and the login board start here once their
  // screens exist.

  // The stack always starts with the exit popup under the hub page.
  canvasGroup = GetComponent<CanvasGroup>();
  MenuHooks::mainMenuCanvasGroup = canvasGroup;
  Master::stackCanvasGroup.clear();
  Master::stackCanvasGroup.emplace_back(canvasGroupExitGame.Get(), ClassStack::kPopup);
  Master::stackCanvasGroup.emplace_back(canvasGroup.Get(), ClassStack::kPage);

  if (Master::typeMap == kModeCampaign) GoCampaign();
  if (db->userData.IndexProgressTutorial >= kStageFinished) {
    ShowMenu();
    if (db->userData.IndexProgressTutorial == kStageFinished) db->GSLoadDataMap("", nullptr);
    if (Master::typeMap == kModeOwnBase || Master::typeMap == kModeBossTest) LoadBaseScreenPanel(false);
    if (Master::typeMap == kModeRaid) OfferMechaPack();
  }
  if (!TeamCanFight()) WarnNoMecha();
  if (Master* hub = Master::instance; hub && !hub->isFirstRegens) {
    hub->isFirstRegens = true;
    db->CheckRegens();
  }
  ShowDot();
}

// A visit whose turn falls while the store is not ready is counted and skipped.
void MainMenuCanvas::OfferMechaPack() {
  const int visits = Prefs::GetInt(kMechaPackKey, 1);
  Prefs::SetInt(kMechaPackKey, visits + 1);
  if (visits % kMechaPackEvery == 0 && Services::Store().IsInitialized()) ShowMechaPack(false);
}

void MainMenuCanvas::ShowDot() {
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
  Page(cgCampaign);
}

void MainMenuCanvas::LoadBaseScreenPanel(bool isShowSound) {
  if (isShowSound) Click();
  Master::ChangeTeam();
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
  if (db && db->userData.IndexProgressTutorial == kStageRaidFight) db->userData.IndexProgressTutorial = kStageRaidFight + 1;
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

void MainMenuCanvas::LoadShopController(int /*typeShop: the tab the shop opens on*/) {
  Click();
  if (Stage() == kStageShop) Tutorial([](TutorialMainScene& t) { t.ClickShop(); });
  Page(canvasGroupShop);
}

void MainMenuCanvas::LoadGachaScene() {
  LogEvent("PLAY_GACHA");
  Click();
  Page(cgGroupGacha);
  if (Stage() == kStageGacha) Tutorial([](TutorialMainScene& t) { t.ClickGacha(); });
}

void MainMenuCanvas::LoadCanvasFindMatch(const std::string& idRevenger) {
  Click();
  LogEvent("PLAY_PVP");
  Master::ChangeTeam();
  const int stage = Stage();
  if (stage == kStagePvp) Tutorial([](TutorialMainScene& t) { t.ClickPvp(); });
  Master::typeMap = kModeRaid;
  SaveRegenTime();
  std::string target = idRevenger;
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
  if (MenuHooks::findMatch) MenuHooks::findMatch(target, true);
}

void MainMenuCanvas::LoadDailyQuest() {
  Click();
  Page(cgDailyQuest);
}

void MainMenuCanvas::ShowDailyReward() {
  Click();
  Popup(cgDailyReward);
}

void MainMenuCanvas::ShowPlayerInfor() {
  Click();
  Page(canvasGroupPlayerInfor);
}

void MainMenuCanvas::ShowCollection() {
  Click();
  Master::DisableCollection();
  Page(canvasGroupCollection);
}

void MainMenuCanvas::ShowMechaPack(bool isShowSound) {
  if (isShowSound) Click();
  Popup(cgMechaPack);
}

void MainMenuCanvas::UpgradeBuilding() {
  Page(canvasGroupUpgradeBuilding);
}

// Until the buildings produce, each one opens its upgrade page.
void MainMenuCanvas::GetMiner() {
  UpgradeBuilding();
}
void MainMenuCanvas::GetChipMaker() {
  UpgradeBuilding();
}
void MainMenuCanvas::GetCryptobank() {
  UpgradeBuilding();
}

void MainMenuCanvas::ClickSetting() {
  Click();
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

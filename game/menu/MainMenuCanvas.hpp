#pragma once
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class CanvasGroup;
class Slider;
class Text;
class Transform;

namespace game {

class UpgradeBuilding;
class ControllerMechaPackScroll;

// The hub of the scene "MainScreen": its start-up seeds the panel stack, reopens the screen the
// last battle came from and applies the tutorial gates; each of its buttons opens a panel
// through the panel stack or changes scene. THIS is the hub of the running scene.
class MainMenuCanvas : public Behaviour {
 public:
  static inline Handle<MainMenuCanvas> THIS;

  AudioClip bgMusic;
  Handle<CanvasGroup> canvasGroup;  // the hub page, taken from the hub's own object
  Handle<CanvasGroup> canvasGroupExitGame;
  Handle<CanvasGroup> canvasGroupFindMatch;
  Handle<CanvasGroup> canvasGroupUpgradeBuilding;
  Handle<CanvasGroup> canvasGroupEditBase;
  Handle<CanvasGroup> canvasGroupShop;
  Handle<CanvasGroup> cgGroupGacha;
  Handle<CanvasGroup> canvasGroupPlayerInfor;
  Handle<CanvasGroup> canvasGroupCollection;
  Handle<CanvasGroup> cgDailyQuest;
  Handle<CanvasGroup> cgDailyReward;
  Handle<CanvasGroup> cgSetting;
  Handle<Slider> silderVolume;
  Handle<CanvasGroup> cgMechaPack;
  Handle<ControllerMechaPackScroll> controllerMechaPack;
  Handle<CanvasGroup> canvasGroupWarningEditMecha;
  Handle<CanvasGroup> cgTeamSelectManager;
  // The campaign screen's page.
  Handle<CanvasGroup> cgCampaign;
  Handle<GameObject> functionTabLeft, functionTabRight, funtionMechaPack;
  Handle<Text> txtGolds, txtGems;
  // The production buildings, by building: net miner, chip maker, crypto bank.
  bool isCanGetMiner = false, isCanGetChipMaker = false, isCanGetCryptobank = false;
  int numberMiner = 0, numberChipMaker = 0, numberCryptobank = 0;
  Handle<Text> txtTimeMiner, txtTimeChipmaker, txtTimeCryptobank;
  Handle<Text> txtTimeMiner2, txtTimeChipmaker2, txtTimeCryptobank2;
  Handle<GameObject> objGiftNetMiner, objGiftChipMaker, objGiftCryptoBank;
  Handle<GameObject> objGetRewardCoin, objGetRewardChip, objGetRewardGem;
  Handle<game::UpgradeBuilding> upgradePage;
  Handle<GameObject> objDotTeam, objDotBase, objDotFixBase, objDotPvp, objDotPlayerInfor, objdotRank,
      objDotLedearboard, objDotRevenger;

  void ShowMenu();
  void GoCampaign();
  void LoadBaseScreenPanel(bool isShowSound);
  void LoadBaseScreen();
  void LoadScenePlayGame();
  void CLickFightInTeamSelect();
  void LoadTeamManagerPanel();
  void LoadTeamManagerScene();
  void CLickHideWaringEditMecha();
  void LoadShopController(int typeShop);
  void LoadGachaScene();
  void LoadCanvasFindMatch(const std::string& idRevenger);
  void LoadDailyQuest();
  void ShowDailyReward();
  void ShowPlayerInfor();
  void ShowCollection();
  void ShowMechaPack(bool isShowSound);
  void UpgradeBuilding();
  void GetMiner();
  void GetChipMaker();
  void GetCryptobank();
  // Restarts the three countdowns from the stored harvest times, against Master::dateTimeNow.
  void CheckTime();
  void ResetTimeMiner();
  void ResetTimeMakerChip();
  void ResetTimeCryptobank();
  // "h:mm:ss" of t seconds, the hours modulo 24.
  static std::string timeString(double t);
  void ClickSetting();
  void ClosePopup();
  void ConfirmExitGame();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static constexpr const char* kMechaPackKey = "MechaPack";
  static constexpr const char* kClickLeaderBoardKey = "ClickLeaderBoard";
  static constexpr const char* kTutorialOpponentSetting = "idTutorialOpponent";
  // The pack offer opens on every this many counted visits.
  static constexpr int kMechaPackEvery = 5;

 private:
  struct Slot;
  Slot SlotOf(int slot);
  // One second of a building's countdown; the chain ends when its reward is ready.
  void Tick(int slot);
  void Collect(int slot, int pageClick);
  void ResetTime(int slot);
  void OfferMechaPack();
  void ShowDot();
  bool TeamCanFight() const;
  void WarnNoMecha();
};

}  // namespace game

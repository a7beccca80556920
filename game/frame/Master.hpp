#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/DateTime.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "game/frame/ClassStack.hpp"

namespace game {

class DatabaseManager;
class ObjectPooling;
class TopPanelController;
class Transition;
struct PlayerData;

// The game-wide hub: one instance lives from "Login" to the end of the run. Everything else
// reaches it through its static members.
class Master : public Behaviour {
 public:
  static inline Master* instance = nullptr;
  static inline Handle<DatabaseManager> DataBase;
  static inline Handle<ObjectPooling> ObjectPoolingMaster;
  static inline Handle<TopPanelController> m_TopPanelController;
  static inline Handle<Transition> transition;

  // Battle mode of the next or current "Campain": 0 raid, 1 verification run of the own base,
  // 2 campaign level, 4 test fight against the own defending boss (3 is never set).
  static inline int typeMap = 0;
  static inline int typeBoss = 0;
  static inline int IndexCampaignWorld = 0;
  static inline int intLevelEditCampaign = 1;
  static inline int indexCampaign = 0;
  static inline std::string idRevenger;
  static inline std::string userIdFinding;
  static inline DateTime dateTimeNow = DateTime::MinValue();
  static inline std::vector<ClassStack> stackCanvasGroup;
  static inline bool isDataChanged = false;
  static inline bool isLockBack = false;
  static inline bool isDotShowPvp = true;
  static inline Handle<GameObject> panelLostConnection;
  static inline Handle<GameObject> panelTimeOutFindMatch;
  static inline Handle<GameObject> panelTimedOut;

  static inline Event<> OnTeamManagerChange;
  static inline Event<bool, const std::string&> OnTurnOnOffCharacterInfo;
  static inline Event<bool> On_OnOffTopPanel;
  static inline Event<> On_DisableItemUsed;
  static inline Event<> On_DisableItemCollection;

  // Sprite tables set in the scene, by the index each screen uses.
  std::vector<int> sprCharacters, sprEnemys, sprTypeEnemy_Trap, sprFoods, sprRanks, sprGachas, sprSkills,
      sprDashs, sprBgSkill, sprDropItems, sprWinLose, sprMechaPacks;
  DateTime dateTimePause = DateTime::MinValue();
  bool isFirstRegens = false;
  // The step that the latest server-time request of the focus bookkeeping runs on its reply.
  std::function<void()> funtionGetTime;

  static void ChangeTeam() { OnTeamManagerChange.Raise(); }
  static void DisableItemCharacter() { On_DisableItemUsed.Raise(); }
  static void DisableCollection() { On_DisableItemCollection.Raise(); }
  static void OnOffCharacterInfo(bool isOn, const std::string& tabName) {
    OnTurnOnOffCharacterInfo.Raise(isOn, tabName);
  }
  static void OnOffTopPanelUI(bool isOn) { On_OnOffTopPanel.Raise(isOn); }

  // The mecha stat formula; typeIncreaseRank 1 health, 2 energy, 3 damage, 4 experience for the
  // next level. A definition or table that does not cover the request gives 0 and a logged error.
  static int GetDataMecha(const PlayerData& playerData, int star, int level, int typeIncreaseRank,
                          float power);
  // Counts one step of the daily quests and saves the user record.
  static void CompleteDailyQuest(int indexQuest);
  // The first of parent and its descendants (inactive ones included) with that name, or null.
  static GameObject* GetChildByName(GameObject* parent, const std::string& childName);

  static void ShowLostConnection();
  static void ShowTimeOutFindMatch();
  void ShowTimedOut();
  // Buttons of the status panels.
  void RestartGame();
  void QuitGame();
  void FindMatchAgain();

  // Runs onComplete once after time seconds of game time (stands still at time scale 0) or, with
  // isRunWithoutTimeScale, of real time. The wait lives on host (the hub when none): it is dropped
  // when its host is deactivated or destroyed first. With neither host nor hub nothing happens.
  static void WaitAndDo(float time, std::function<void()> onComplete, Behaviour* host = nullptr,
                        bool isRunWithoutTimeScale = false);
  // Asks the backend for its time; a good reply sets dateTimeNow and then runs method. A time-out opens
  // the lost-connection panel; any other error, or a reply without a readable time, changes nothing.
  static void GetTimeServer(std::function<void()> method);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // Notes the server time at a focus loss; at the regained focus either takes the time away off the
  // running timers or, after a long absence, opens the timed-out panel.
  void OnApplicationFocus(bool hasFocus) override;

  // Longest absence whose time is taken off the timers; a longer one times the game out.
  static constexpr double kMaxPauseSeconds = 600;

  // ---- Panel stack and back navigation (MasterStack.cpp) ----
  // Opens cg as a page (ClassStack::kPage) or a popup (kPopup): a popup on top closes, a new
  // page hides the page below.
  static void PushStack(CanvasGroup* cg, int type);
  // Closes the top panel, or toggles the scene's bottom popup.
  static void BackClick(bool isShowSound);
  // The back key (Escape on the desktop) calls BackClick(false) once the tutorial is over.
  void Update() override;
  static constexpr const char* kBackButton = "Back";
  static constexpr const char* kTeamSelectedPanel = "Team Selected";
  // ---- end of the panel stack ----

  // The global listener volume, stored under "volMusic".
  static void ApplyMasterVolume(float volume);
  static constexpr const char* kVolumeKey = "volMusic";

  // Heap warm-up at start: blocks allocated and dropped once.
  static constexpr int kWarmUpBlocks = 1024;
  static constexpr int kWarmUpBlockBytes = 1024;
  static constexpr int kFrameRate = 60;

 private:
  void NotePauseTime();
  void CheckDelayTimeWhenPause();

  // A focus loss whose server time was noted and not yet checked against a regained focus.
  bool isPauseNoted = false;
};

}  // namespace game

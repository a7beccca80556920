/*
 * Keeps one hub alive across scene loads and runs the game-wide services around it: delayed
 * callbacks, server time, mecha stats, daily quests and status panels. A focus change asks the
 * backend for its time; the reply sets dateTimeNow and then runs the step for that change, which
 * notes the start of the absence or settles its length with the timers in PauseTimers. Start,
 * focus changes and WaitAndDo without a host do nothing until Awake has registered the hub.
 */
#include "game/frame/Master.hpp"

#include <cmath>
#include <memory>
#include <optional>

#include "engine/audio/AudioListener.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/core/Time.hpp"
#include "engine/services/backend/BackendClient.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/data/StringPlayerPrebs.hpp"
#include "game/frame/MenuHooks.hpp"
#include "game/frame/PauseTimers.hpp"
#include "game/frame/Transition.hpp"

namespace game {

namespace {
void Show(const Handle<GameObject>& panel) {
  if (GameObject* p = panel.Get()) p->SetActive(true);
}
void Hide(const Handle<GameObject>& panel) {
  if (GameObject* p = panel.Get()) p->SetActive(false);
}

// The coroutine frame keeps its own copies of the arguments, so nothing here can die before it.
Routine WaitThenRun(float time, bool realTime, std::function<void()> onComplete) {
  if (realTime)
    co_await RealSeconds{time};
  else
    co_await Seconds{time};
  if (onComplete) onComplete();
}

constexpr long kTimeServerMaxResponseMillis = 1500000;
}  // namespace

void Master::Awake() {
  engine().DontDestroyOnLoad(gameObject());
  ApplyMasterVolume(Prefs::GetFloat(kVolumeKey, 1.0f));
  if (instance && instance != this) {
    engine().Destroy(gameObject());  // the surviving hub keeps its panels and tables
    return;
  }
  instance = this;
  // The panels are found by position under the hub's first child, so reordering them in the scene
  // would open the wrong one.
  if (Transform* panels = transform().GetChild(0)) {
    if (Transform* t = panels->GetChild(0)) panelLostConnection = &t->gameObject();
    if (Transform* t = panels->GetChild(1)) panelTimeOutFindMatch = &t->gameObject();
    if (Transform* t = panels->GetChild(2)) panelTimedOut = &t->gameObject();
  }
}

void Master::Start() {
  if (instance != this) return;
  {
    // The blocks stay alive together until the closing brace, so the heap must provide 1024 * 1024
    // bytes, 1 MiB, at once; freeing each in turn could reuse a single block.
    std::vector<std::unique_ptr<char[]>> blocks;
    blocks.reserve(kWarmUpBlocks);
    for (int i = 0; i < kWarmUpBlocks; ++i) blocks.push_back(std::make_unique<char[]>(kWarmUpBlockBytes));
  }
  Time::SetTargetFrameRate(kFrameRate);
  ChangeTeam();
}

void Master::WaitAndDo(float time, std::function<void()> onComplete, Behaviour* host,
                       bool isRunWithoutTimeScale) {
  if (!host) host = instance;
  if (!host) return;
  host->StartRoutine(WaitThenRun(time, isRunWithoutTimeScale, std::move(onComplete)));
}

void Master::GetTimeServer(std::function<void()> method) {
  LogEventRequest("GET_TIME_SERVER")
      .SetMaxResponseTimeInMillis(kTimeServerMaxResponseMillis)
      .Send([method = std::move(method)](const BackendReply& reply) {
        if (reply.HasErrors()) {
          if (reply.ErrorText("error") == "timeout") ShowLostConnection();
          return;
        }
        const std::string text = reply.GetString("Time").value_or("");
        std::string why;
        std::optional<DateTime> time = DateTime::Parse(text, &why);
        if (!time) {
          Log::Error("GET_TIME_SERVER: unreadable time \"", text, "\": ", why);
          return;
        }
        // Set before method runs, because NotePauseTime and CheckDelayTimeWhenPause read it.
        dateTimeNow = *time;
        if (method) method();
      });
}

void Master::OnApplicationFocus(bool hasFocus) {
  if (instance != this) return;
  if (dateTimeNow == DateTime::MinValue()) return;  // no server time to measure the absence with
  // The reply may arrive after the hub is destroyed; the handle then gives null and the step is
  // skipped.
  Handle<Master> self = this;
  if (hasFocus)
    funtionGetTime = [self] {
      if (Master* hub = self.Get()) hub->CheckDelayTimeWhenPause();
    };
  else
    funtionGetTime = [self] {
      if (Master* hub = self.Get()) hub->NotePauseTime();
    };
  // Each request carries its own step, so overlapping replies cannot run each other's.
  GetTimeServer(funtionGetTime);
}

void Master::NotePauseTime() {
  dateTimePause = dateTimeNow;
  isPauseNoted = true;
}

// After 90 seconds away, a game timer with 60 left goes to -30, a gift timer with 60 left stops at
// 0, and timeRegen, which counts up, gains 90. Exactly 600 seconds are still settled this way; 601
// open the timed-out panel and leave the timers alone.
void Master::CheckDelayTimeWhenPause() {
  // Only an absence whose start was noted can be measured; a loss whose reply never came says nothing.
  if (!isPauseNoted) return;
  // Cleared ahead of the long-absence return too, so one focus loss is never counted twice.
  isPauseNoted = false;
  double elapsed = dateTimeNow - dateTimePause;
  if (elapsed < 0) elapsed = 0;
  if (elapsed > kMaxPauseSeconds) {
    ShowTimedOut();
    return;
  }
  if (PauseTimers::gameTimers)
    for (double& left : *PauseTimers::gameTimers) left -= elapsed;
  for (double& left : PauseTimers::timeRunGifts) left = left - elapsed < 0 ? 0 : left - elapsed;
  if (PauseTimers::timeCountDown) *PauseTimers::timeCountDown -= static_cast<float>(elapsed);
  if (PauseTimers::timeRegen) *PauseTimers::timeRegen += static_cast<float>(elapsed);
}

void Master::ApplyMasterVolume(float volume) { AudioListener::SetVolume(volume); }

void Master::OnDestroy() {
  // Routines hosted here stop with the object; the static state stays for the surviving copy.
  if (instance == this) instance = nullptr;
}

// Adds the star multiplier times power to the level raised to the stat's exponent and rounds down:
// multiplier 1.5, power 25, level 4 and exponent 1.5 give 37.5 + 8 = 45.5, so 45. TypeMecha and
// star count from 1 and are shifted to index from 0; typeIncreaseRank indexes its table unshifted,
// so slot 0 is not read here.
int Master::GetDataMecha(const PlayerData& playerData, int star, int level, int typeIncreaseRank,
                         float power) {
  const DatabaseManager* db = DataBase.Get();
  if (!db) {
    Log::Error("GetDataMecha: no data hub");
    return 0;
  }
  const int kind = playerData.TypeMecha - 1;
  const auto& ranks = db->increaseCharacter.increaseRank;
  const auto& levels = db->increaseCharacter.increaseLevel;
  // The order matters: kind is checked before it indexes either table.
  if (kind < 0 || kind >= static_cast<int>(ranks.size()) || kind >= static_cast<int>(levels.size()) ||
      star < 1 || star > static_cast<int>(ranks[kind].numberRank.size()) || typeIncreaseRank < 1 ||
      typeIncreaseRank >= static_cast<int>(levels[kind].TypeIncreaseLevel.size())) {
    Log::Error("GetDataMecha: no growth entry for kind ", playerData.TypeMecha, ", stars ", star, ", stat ",
               typeIncreaseRank);
    return 0;
  }
  const float multiplier = ranks[kind].numberRank[star - 1];
  const float exponent = levels[kind].TypeIncreaseLevel[typeIncreaseRank];
  const float value = multiplier * power + std::pow(static_cast<float>(level), exponent);
  return static_cast<int>(std::floor(value));
}

void Master::CompleteDailyQuest(int indexQuest) {
  DatabaseManager* db = DataBase.Get();
  if (!db) return;
  // Step 0 counts for quests 0 and 1, and step 3 for quests 2 and 3; another index, such as 1,
  // counts for that quest alone.
  auto counted = [indexQuest](int quest) {
    if (indexQuest == 0) return quest == 0 || quest == 1;
    if (indexQuest == 3) return quest == 2 || quest == 3;
    return quest == indexQuest;
  };
  // Returns true only on the step that completes the quest: with CompleteProgress 3, going from 2
  // to 3 sets CheckState to 0, and the loops below, which take entries in state 1, then pass it
  // over.
  auto advance = [db](CurrentProgressDaily& entry) {
    entry.CurrentProgress += 1;
    const QuestData* definition = db->GetQuestData(entry.IndexQuest);
    if (!definition) {
      Log::Error("CompleteDailyQuest: no definition of quest ", entry.IndexQuest);
      return false;
    }
    if (entry.CurrentProgress == definition->CompleteProgress) {
      entry.CheckState = 0;
      return true;
    }
    return false;
  };
  constexpr int kQuestOfQuests = 8;  // counts completed quests
  bool completed = false;
  // advance stands first so that an earlier completion cannot short-circuit it and leave this
  // entry uncounted.
  for (CurrentProgressDaily& entry : db->userData.currentQuest)
    if (counted(entry.IndexQuest) && entry.CheckState == 1) completed = advance(entry) || completed;
  // A separate pass, so the result does not depend on where quest 8 stands in the list.
  if (completed)
    for (CurrentProgressDaily& entry : db->userData.currentQuest)
      if (entry.IndexQuest == kQuestOfQuests && entry.CheckState == 1) advance(entry);
  db->SaveDataUser(true);
}

// Searches depth first: a match deep under the first child wins over a second child of that name.
GameObject* Master::GetChildByName(GameObject* parent, const std::string& childName) {
  if (!parent) return nullptr;
  if (parent->name() == childName) return parent;
  for (Transform* child : parent->transform().children())
    if (GameObject* found = GetChildByName(&child->gameObject(), childName)) return found;
  return nullptr;
}

void Master::ShowLostConnection() {
  Show(panelLostConnection);
}
void Master::ShowTimeOutFindMatch() {
  Show(panelTimeOutFindMatch);
}
void Master::ShowTimedOut() {
  Show(panelTimedOut);
}

void Master::RestartGame() {
  Hide(panelTimedOut);
  // Static, so without this the mode of the abandoned battle would outlast the scene load.
  typeMap = 0;
  if (engine().activeSceneName() == "Login") {
    Transition::LoadNewScene("Login", -1, -1);
    return;
  }
  OnOffCharacterInfo(true, "");
  Transition::LoadNewScene("MainScreen", -1, -1);
}

void Master::QuitGame() {
  engine().Quit();
}

void Master::FindMatchAgain() {
  Hide(panelTimeOutFindMatch);
  if (MenuHooks::loadCanvasFindMatch) MenuHooks::loadCanvasFindMatch("");
}

}  // namespace game

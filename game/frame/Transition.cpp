/*
 * Changes scenes behind a door that closes and opens again. LoadNewScene and doTransition both
 * lead to Begin, which starts one coroutine for the whole sequence. A request is dropped while
 * changing_ holds, but one that comes during the opening is accepted and cuts the opening short.
 * When no door can run, the half-way action is carried out at once, so the scene still changes.
 */
#include "game/frame/Transition.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/TrackEntry.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/services/AdService.hpp"
#include "engine/services/Services.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/MenuHooks.hpp"
#include "game/frame/SoundController.hpp"

namespace game {

namespace {
constexpr const char* kMainScreen = "MainScreen";
constexpr const char* kCampain = "Campain";
constexpr int kTutorialFinished = 9;

// Behind the closed door: the stack goes, the bars switch, the scene loads.
std::function<void()> HalfWay(const std::string& scene, int isTurnOnTopPanel, int isTurnOnChacracter) {
  // Captured by value, since the closure runs inside a coroutine when the caller's string may be
  // gone.
  return [scene, isTurnOnTopPanel, isTurnOnChacracter] {
    Master::stackCanvasGroup.clear();
    if (isTurnOnChacracter != -1) Master::OnOffCharacterInfo(isTurnOnChacracter == 1, "");
    if (isTurnOnTopPanel != -1) Master::OnOffTopPanelUI(isTurnOnTopPanel == 1);
    Engine::Current().LoadScene(scene);
  };
}

void PlayDoorSound(AudioClip SoundController::*clip) {
  if (SoundController* sound = SoundController::THIS.Get()) sound->PlayEffect(sound->*clip);
}
}  // namespace

void Transition::Awake() {
  engine().DontDestroyOnLoad(gameObject());
  // The first door stays registered; a later duplicate removes itself without replacing it.
  if (Master::transition.Get() && Master::transition.Get() != this) {
    engine().Destroy(gameObject());
    return;
  }
  Master::transition = this;
  SetDoorBlocking(false);
}

void Transition::OnDestroy() {
  // A destroyed duplicate comes through here too and must leave the registered door in place.
  if (Master::transition.Get() == this) Master::transition.Reset();
}

bool Transition::isChanging() const {
  // The flag falls while the routine still plays the opening, and the routine test keeps a flag
  // left set by a stopped routine from blocking later changes.
  return changing_ && engine().IsRunning(routine_);
}

void Transition::LoadNewScene(const std::string& scene, int isTurnOnTopPanel, int isTurnOnChacracter) {
  Transition* transition = Master::transition.Get();
  if (transition && transition->isChanging()) {
    Log::Warning("LoadNewScene(", scene, "): a scene change is under way, ignored");
    return;
  }
  Engine& engine = Engine::Current();
  if (engine.activeSceneName() == kMainScreen) {
    if (Master* hub = Master::instance)
      if (AudioListener* listener = hub->GetComponent<AudioListener>()) listener->SetEnabled(true);
    Master::DisableItemCharacter();
    Master::DisableCollection();
  }
  if (!transition) {
    Log::Error("LoadNewScene(", scene, "): no scene transition, loading without the door");
    HalfWay(scene, isTurnOnTopPanel, isTurnOnChacracter)();
    return;
  }
  transition->Begin(HalfWay(scene, isTurnOnTopPanel, isTurnOnChacracter), nullptr);
}

void Transition::doTransition(std::function<void()> onHalfComplete, std::function<void()> onComplete,
                              float /*time*/, float /*delay*/) {
  if (isChanging()) {
    Log::Warning("doTransition: a scene change is under way, ignored");
    return;
  }
  Begin(std::move(onHalfComplete), std::move(onComplete));
}

// Returns false when the actions have already run, true when the routine will run them. Callers
// test isChanging first, because this replaces a routine that still runs.
bool Transition::Begin(std::function<void()> onHalfComplete, std::function<void()> onComplete) {
  // A routine never runs on an inactive host, and the door must be seen.
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
  if (!isActiveAndEnabled()) {
    Log::Error("scene transition: the door cannot run (inactive parent or disabled), changing at once");
    if (onHalfComplete) onHalfComplete();
    if (onComplete) onComplete();
    return false;
  }
  StopRoutine(routine_);  // the opening of the previous change, if it still runs
  changing_ = true;
  routine_ = StartRoutine(DoorRoutine(std::move(onHalfComplete), std::move(onComplete)));
  return true;
}

void Transition::CountBattleExit() const {
  if (engine().activeSceneName() != kCampain) return;
  const DatabaseManager* db = Master::DataBase.Get();
  if (!db || db->userData.IndexProgressTutorial != kTutorialFinished) return;
  const bool adsRemoved = MenuHooks::adsRemoved && MenuHooks::adsRemoved();
  // The fallback of 1 keeps the first exit free of adverts, as 0 would pass the test. With nothing
  // stored, successive exits read 1, 1, 2, 3, so the fourth shows an advert, then the seventh.
  if (!adsRemoved && Prefs::GetInt(kShowAdsKey, 1) % kAdvertEvery == 0) Services::Ads().ShowInterstitial();
  Prefs::SetInt(kShowAdsKey, Prefs::GetInt(kShowAdsKey, 0) + 1);
  Prefs::Save();
}

void Transition::SetDoorBlocking(bool blocking) {
  if (CanvasGroup* group = doorGroup.Get()) {
    group->blocksRaycasts = blocking;
    // Releasing the block leaves the alpha alone, so the opening can still be seen; DoorRoutine
    // hides the panel afterwards.
    if (blocking) group->alpha = 1;
  }
}

Routine Transition::DoorRoutine(std::function<void()> onHalfComplete, std::function<void()> onComplete) {
  // Has to come before the half-way action, while the battle is still the active scene.
  CountBattleExit();
  SetDoorBlocking(true);
  PlayDoorSound(&SoundController::doorClose);
  if (SkeletonAnimation* door = skeletonLoadScene.Get())
    co_await WaitForComplete(door->state().SetAnimation(0, kCloseAnimation, false));
  if (onHalfComplete) onHalfComplete();
  co_await Seconds(kOpenDelaySeconds);
  // The new scene's sound has started by now.
  PlayDoorSound(&SoundController::doorOpen);
  TrackEntryPtr opening;
  if (SkeletonAnimation* door = skeletonLoadScene.Get()) opening = door->state().SetAnimation(0, kOpenAnimation, false);
  SetDoorBlocking(false);
  // Cleared before onComplete, so that action already sees the change as over although the door is
  // still moving.
  changing_ = false;
  if (onComplete) onComplete();
  if (opening) co_await WaitForComplete(opening);
  // There is no door art: the open door is an invisible panel.
  if (CanvasGroup* group = doorGroup.Get()) group->alpha = 0;
}

}  // namespace game

// Master: the UI panel stack and back navigation.
#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/MenuHooks.hpp"
#include "game/frame/SoundController.hpp"
#include "game/tutorial/TutorialMainScene.hpp"

namespace game {

namespace {
constexpr const char* kMainScreen = "MainScreen";
constexpr int kTutorialFinished = 9;

int TutorialStage() {
  const DatabaseManager* db = Master::DataBase.Get();
  return db ? db->userData.IndexProgressTutorial : -1;
}

void ShowTakingInput(const ClassStack& entry) {
  if (CanvasGroup* group = entry.cg.Get()) {
    group->alpha = 1;
    group->blocksRaycasts = true;
  }
}

// The bottom popup of a scene opens and closes in place.
void ToggleBottom(const ClassStack& entry) {
  if (entry.IsVisible())
    entry.RemoveStack();
  else
    ShowTakingInput(entry);
}

void TutorialHooksOnBack() {
  TutorialMainScene* tutorial = TutorialMainScene::THIS.Get();
  if (!tutorial) return;
  switch (TutorialStage()) {
    case 2:
      tutorial->ClickBackInTeam();
      tutorial->ClickBackToFight();
      break;
    case 4: tutorial->ClickBack(); break;
    case 5: tutorial->CompleteGacha(); break;
    default: break;
  }
}

// False when back must stop where it is (the team warning).
bool BackOnMainScreen(std::vector<ClassStack>& stack) {
  if (stack.size() == 3) {
    if (stack.back().Name() == Master::kTeamSelectedPanel && MenuHooks::checkIsHaveCharacter &&
        !MenuHooks::checkIsHaveCharacter()) {
      if (MenuHooks::showNotHaveCharacter) MenuHooks::showNotHaveCharacter();
      return false;
    }
    Master::OnOffCharacterInfo(true, "");
  }
  if (stack.size() > 2) {
    ClassStack top = stack.back();
    stack.pop_back();
    top.RemoveStack();
    const ClassStack& below = stack.back();
    if (below.type == ClassStack::kPage) {
      if (stack.size() == 2)
        Master::OnOffCharacterInfo(true, "");
      else
        Master::OnOffCharacterInfo(false, below.Name());
      below.Show();
    }
    return true;
  }
  // The main menu page over the exit-game popup: back toggles the popup, and the page (left
  // as it was) goes back on the stack when the popup closes.
  if (stack.size() == 2) stack.pop_back();
  const ClassStack popup = stack.back();
  if (popup.IsVisible()) {
    if (CanvasGroup* page = MenuHooks::mainMenuCanvasGroup.Get())
      stack.emplace_back(page, ClassStack::kPage);
    else
      Log::Error("BackClick: the main screen has not set its page");
    popup.RemoveStack();
  } else {
    ShowTakingInput(popup);
  }
  return true;
}
}  // namespace

void Master::PushStack(CanvasGroup* cg, int type) {
  if (!cg) {
    Log::Error("PushStack: no panel");
    return;
  }
  std::vector<ClassStack>& stack = stackCanvasGroup;
  if (stack.empty()) {
    Log::Warning("PushStack(", cg->gameObject().name(), "): the scene pushed no bottom entry");
  } else if (stack.back().type == ClassStack::kPopup) {
    if (type == ClassStack::kPage) OnOffCharacterInfo(false, cg->gameObject().name());
    if (SoundController* sound = SoundController::THIS.Get()) sound->PlayEffect(sound->popupOpenAudio);
    ClassStack popup = stack.back();
    // A scene's bottom popup (the exit question) is closed but stays the bottom entry, so that
    // back still finds it once the new panel is closed.
    if (stack.size() > 1) stack.pop_back();
    popup.RemoveStack();
    // The page that lay under the popup goes behind the new page too.
    if (type == ClassStack::kPage && !stack.empty() && stack.back().type == ClassStack::kPage) stack.back().Hide();
  } else if (type == ClassStack::kPage) {
    OnOffCharacterInfo(false, cg->gameObject().name());
    stack.back().Hide();
  }
  cg->alpha = 1;
  cg->blocksRaycasts = true;
  stack.emplace_back(cg, type);
}

void Master::BackClick(bool isShowSound) {
  if (isShowSound)
    if (SoundController* sound = SoundController::THIS.Get()) sound->ButtonAudio();
  TutorialHooksOnBack();
  std::vector<ClassStack>& stack = stackCanvasGroup;
  if (stack.empty()) {
    Log::Warning("BackClick: the panel stack is empty");
  } else if (Engine::Current().activeSceneName() == kMainScreen) {
    if (!BackOnMainScreen(stack)) return;
  } else if (stack.size() > 1) {
    ClassStack top = stack.back();
    stack.pop_back();
    top.RemoveStack();
  } else {
    ToggleBottom(stack.back());
  }
  if (isDataChanged) {
    isDataChanged = false;
    OnTeamManagerChange.Raise();
  }
}

void Master::Update() {
  if (instance != this || isLockBack || !Input::GetButtonDown(kBackButton)) return;
  if (TutorialStage() != kTutorialFinished) return;
  BackClick(false);
}

}  // namespace game

#pragma once
// Small helpers that the roster screen's sources share.
#include <string>

#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/SoundController.hpp"
#include "game/menu/ListViews.hpp"
#include "game/menu/TopPanelController.hpp"

// The sources take these with `using namespace TeamSelectParts;`.
namespace game::TeamSelectParts {

using ListViews::Number;
using ListViews::SetActive;
using ListViews::SetText;

inline void ClickSound() {
  if (SoundController* sound = SoundController::THIS.Get()) sound->ButtonAudio();
}

inline void Toast(const std::string& text) {
  if (TopPanelController* bar = Master::m_TopPanelController.Get()) bar->ShowMessage(text);
}

// A panel's group shown (opaque, catching the pointer) or hidden.
inline void ShowGroup(const Handle<CanvasGroup>& group, bool shown) {
  if (CanvasGroup* g = group.Get()) {
    g->alpha = shown ? 1.0f : 0.0f;
    g->blocksRaycasts = shown;
  }
}

inline void Enable(const Handle<Button>& button, bool on) {
  if (Button* b = button.Get()) b->interactable = on;
}

inline int Stage() {
  const DatabaseManager* db = Master::DataBase.Get();
  return db ? db->userData.IndexProgressTutorial : -1;
}

}  // namespace game::TeamSelectParts

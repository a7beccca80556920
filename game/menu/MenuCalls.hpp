#pragma once
// The small calls every menu screen makes: the button sound, the tutorial stage and the main-screen
// lesson's hooks, each safe while the object behind it is missing.
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/SoundController.hpp"
#include "game/tutorial/TutorialMainScene.hpp"

namespace game::menu_calls {

inline void Click() {
  if (SoundController* sound = SoundController::THIS.Get()) sound->ButtonAudio();
}

// -1 while no player is loaded.
inline int Stage() {
  const DatabaseManager* db = Master::DataBase.Get();
  return db ? db->userData.IndexProgressTutorial : -1;
}

template <class F>
void Tutorial(F&& hook) {
  if (TutorialMainScene* tutorial = TutorialMainScene::THIS.Get()) hook(*tutorial);
}

}  // namespace game::menu_calls

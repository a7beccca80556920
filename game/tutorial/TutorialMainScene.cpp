#include "game/tutorial/TutorialMainScene.hpp"

namespace game {

void TutorialMainScene::Awake() {
  THIS = this;
}

void TutorialMainScene::OnDestroy() {
  if (THIS.Get() == this) THIS.Reset();
}

}  // namespace game

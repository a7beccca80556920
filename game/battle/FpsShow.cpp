/*
 * Averages the unscaled frame time, so pausing or slowing the game does not change the figure, and
 * shows its reciprocal.
 */
#include "game/battle/FpsShow.hpp"

#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/ui/Text.hpp"

namespace game {

void FpsShow::Update() {
  deltaTime += (Time::unscaledDeltaTime() - deltaTime) * kSmoothing;
  if (deltaTime <= 0) return;
  fps = 1 / deltaTime;
  if (Text* text = fpsText.Get()) text->text = std::to_string(static_cast<int>(std::ceil(fps)));
}

}  // namespace game

#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class Text;

namespace game {

// Shows the frame rate, smoothed over the last frames, rounded up to a whole number.
class FpsShow : public Behaviour {
 public:
  static constexpr float kSmoothing = 0.1f;  // of the way to the last frame time, each frame

  Handle<Text> fpsText;
  float deltaTime = 0;  // the smoothed frame time
  float fps = 0;

  void Update() override;
};

}  // namespace game

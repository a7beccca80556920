#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class Camera;

namespace game {

// Pinch zoom: with exactly two fingers down, the change of their distance this frame changes
// the camera's orthographic size, held between 3 and 10; fingers moving apart zoom in.
class MoveCamera : public Behaviour {
 public:
  static constexpr float kMinSize = 3, kMaxSize = 10;

  float orthoZoomSpeed = 0.5f;
  float perspectiveZoomSpeed = 0.5f;  // the camera is orthographic: plays no part
  Handle<Camera> mainCamera;          // the main camera when not set

  void Update() override;
};

}  // namespace game

/*
 * Turns a two-finger pinch into a clamped zoom, rebuilding last frame's finger distance from each
 * touch's delta, so nothing is stored between frames.
 */
#include "game/battle/MoveCamera.hpp"

#include <algorithm>

#include "engine/render/Camera.hpp"
#include "engine/ui/Touches.hpp"

namespace game {

void MoveCamera::Update() {
  if (Touches::touchCount() != 2) return;
  Camera* camera = mainCamera ? mainCamera.Get() : Camera::main();
  if (!camera) return;
  const Touch a = Touches::GetTouch(0);
  const Touch b = Touches::GetTouch(1);
  const float before = Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
  const float now = Vector2::Distance(a.position, b.position);
  // Fingers going from 100 to 110 apart at speed 0.5 lower the size by 5, say from 9 to 4.
  camera->orthographicSize =
      std::clamp(camera->orthographicSize + (before - now) * orthoZoomSpeed, kMinSize, kMaxSize);
}

}  // namespace game

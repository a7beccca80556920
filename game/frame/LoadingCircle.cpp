/*
 * Turns the rect transform found in Awake by rotateSpeed times the frame's game time, so at 200 a
 * full turn takes 1.8 seconds at any frame rate.
 */
#include "game/frame/LoadingCircle.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

void LoadingCircle::Awake() {
  rectComponent = GetComponent<RectTransform>();
}

void LoadingCircle::Update() {
  RectTransform* rect = rectComponent.Get();
  if (!rect) return;
  Transform& t = rect->transform();
  t.SetLocalRotation(t.localRotation() + rotateSpeed * Time::deltaTime());
}

}  // namespace game

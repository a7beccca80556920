#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"

namespace game {

// A shake of its object's camera: while time remains, each render sees the camera moved by a
// random point of the unit circle times the intensity, taken off again after the render.
class CameraShaker : public Behaviour {
 public:
  static inline CameraShaker* s_Instance = nullptr;  // the last one shown

  float m_ShakeIntensity = 0.2f;
  float m_SinceShakeTime = 0;  // seconds left

  // Shakes the camera of the last shaker shown, if there is one.
  static void Shake(float amount, float time);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void PreRender();
  void PostRender();

  Vector2 lastOffset_;
  bool offsetApplied_ = false;
  Subscription onPre_, onPost_;
};

}  // namespace game

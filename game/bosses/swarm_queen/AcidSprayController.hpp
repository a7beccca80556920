#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class SkeletonAnimation;

namespace game {

class AcidSpray_Object;

// An acid blob on its arc: where it first meets the ground it leaves an acid pond. The blob itself
// hurts nothing.
class AcidSprayController : public Behaviour {
 public:
  static constexpr float kLandedSeconds = 0.5f;

  Handle<SkeletonAnimation> skeletonAnimation;
  std::string animName;
  AcidSpray_Object* acidSpray_Object = nullptr;
  bool isCheck = false;  // landed

  void OnEnable() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  Routine Landing();
};

}  // namespace game

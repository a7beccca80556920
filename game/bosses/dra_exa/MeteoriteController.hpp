#pragma once
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

class SkeletonAnimation;

namespace game {

class Meteorite_Object;

// One of Dra's meteorites: flies its ballistic arc pointing along its velocity and bursts at the
// first ground, mecha or Exa it touches; the mecha takes its damage, Exa takes hers herself.
class MeteoriteController : public Behaviour {
 public:
  static constexpr const char* kTag = "BossDra_Meteorite";
  static constexpr float kBurstAbove = 0.4f;

  AudioClip ac_fire_ball_explosion;
  Meteorite_Object* meteorite_Object = nullptr;
  Handle<SkeletonAnimation> skeletonAnimation;
  std::string animName;

  // The meteorite ends: its burst shows at `position` and it goes back to its pool.
  void ReturnToPool(Vector2 position);

  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  Routine StartFlying();
  RoutineHandle start_;
};

}  // namespace game

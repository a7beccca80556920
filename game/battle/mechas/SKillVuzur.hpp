#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class Rigidbody2D;
class SkeletonAnimation;

namespace game {

// Vuzur's thrown blade: it explodes once, stopping at the ground but flying on through a creep.
// Its damage comes from a child hit box tagged "HitBoxSkillVuzur".
class SKillVuzur : public Behaviour {
 public:
  static constexpr float kExplosionSeconds = 0.4f;

  Handle<SkeletonAnimation> skeleton;
  std::string loop = "loop", explosion = "explosion";
  Handle<Rigidbody2D> rig;
  bool isExplosion = false;

  void OnEnable() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  void Explode(bool stop);
};

}  // namespace game

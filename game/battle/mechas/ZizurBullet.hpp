#pragma once
#include <array>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

class Rigidbody2D;
class SkeletonAnimation;

namespace game {

// Zizur's pooled projectile: a shot that flies for at most 0.3 s and bursts on what it meets,
// or the strike of her area skill placed on a foe. Foes read its kind: a non-zero typeAttack is
// the area skill, which counts eight times the mecha's damage whatever mecha is on the field.
class ZizurBullet : public Behaviour {
 public:
  static constexpr float kShotSeconds = 0.3f;
  static constexpr float kSkillHitSeconds = 0.3f;  // after the strike meets something
  static constexpr int kShot = 0, kSkillHit = 1;

  Handle<SkeletonAnimation> skeleton;
  std::array<std::string, 2> animAttack{"fly", "hit"};  // the flying shot, the skill's strike
  Handle<Rigidbody2D> rig;
  int typeAttack = kShot;
  bool isShowSkill = false;

  // Arms a shown projectile as a shot (with its velocity) or as a skill strike (standing).
  void AttackEffect(int m_typeAttack, Vector2 velocity);

  void OnEnable() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  Routine Burst();

  bool bursting_ = false;
};

}  // namespace game

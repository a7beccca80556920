#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class SkeletonAnimation;

namespace game {

class BossRodezEdu_Bullet_Object;

// A shot of Rodez Edu: the boss sets its flight; it goes back to its pool at the ground, and at
// the mecha, which it hurts, with an impact. It has no lifetime of its own.
class BossRodezEdu_Bullet_Controller : public Behaviour {
 public:
  static constexpr float kDefaultDamage = 20;

  BossRodezEdu_Bullet_Object* bullet_Object = nullptr;
  Handle<SkeletonAnimation> skeletonAnimation;
  std::string animName;
  float damage = kDefaultDamage;

  void ReturnToPool();

  void OnEnable() override;
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace game

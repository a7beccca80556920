#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class SkeletonAnimation;

namespace game {

class BossRodezEdu_Bullet_Impact_Object;

// A shot's impact on the mecha: plays its animation once and goes back to its pool.
class BossRodezEdu_Bullet_Impact_Controller : public Behaviour {
 public:
  BossRodezEdu_Bullet_Impact_Object* bullet_Impact_Object = nullptr;
  Handle<SkeletonAnimation> skeletonAnimation;
  std::string animName;

  void ReturnToPool();

  void OnEnable() override;

 private:
  Routine Play();
  RoutineHandle play_;
};

}  // namespace game

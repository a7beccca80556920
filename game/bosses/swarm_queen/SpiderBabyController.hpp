#pragma once
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/Layers.hpp"

class SkeletonAnimation;

namespace game {

class HurtFlashEffect;
class SpiderBaby_Object;

// A baby spider: runs along the floor, turning at walls, and explodes when it meets the mecha or is
// shot down; either way it counts gone.
class SpiderBabyController : public Behaviour {
 public:
  SpiderBaby_Object* spiderBaby_Object = nullptr;
  Handle<SkeletonAnimation> skeletonAnimation;
  std::string animRunNormal, animDead;
  AudioClip ac_baby_explosion;
  float speed = 0;  // velocity is frame time times it
  float hpCur = 0, hpRoot = 0;
  bool isFacingRight = false;  // the skeleton's flip equals it
  bool isDead = false;
  bool isPlayerDead = false;  // template data: a baby with it set stands still
  LayerMask groundLayer;
  Handle<GameObject> posCheck;  // origin of the wall ray
  float groundRatio = 0.1f;     // wall ray length
  float damage = 0;             // explosion damage
  Handle<HurtFlashEffect> hurtFlashEffect;
  Handle<GameObject> boxExplosion;  // template data: shown while the baby explodes

  void Damage(float damage);
  void Die();
  void SetAnimation(const std::string& name, bool loop);
  void ClearAnim();

  void OnEnable() override;
  void Update() override;

 private:
  void Flip();
  Routine Delay_Die();

  std::string animCur_;
  RoutineHandle die_;
};

}  // namespace game

#pragma once
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"

class SkeletonAnimation;
class TrackEntry;
struct AnimationEvent;

namespace game {

class HurtFlashEffect;
class SpiderEggController;

// The egg on the floor: it hatches a baby spider after timeLife seconds unless the mecha shoots it
// to pieces first, which counts it gone.
class SpiderEgg_IdleController : public Behaviour {
 public:
  static constexpr const char* kHatchEvent = "nhen con xuat hien";

  Handle<SkeletonAnimation> skeletonAnimation;
  std::string animIdle, animBroken;
  AudioClip ac_egg_hatch;
  float timeLife = 5;  // seconds to hatching
  float hpCur = 0, hpRoot = 0;
  bool isDie = false;
  Handle<SpiderEggController> spiderEggController;
  Handle<HurtFlashEffect> hurtFlashEffect;

  void Damage(float damage);
  // Starts the hatch count again.
  void EggBroken();

  void OnEnable() override;
  void Start() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  void OnAnimationEvent(const AnimationEvent& event);
  Routine DelayEggBroken();
  Routine Delay_Die();

  RoutineHandle kept_;
  Subscription onEvent_;
};

}  // namespace game

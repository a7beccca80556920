#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class ParticleSystem;

namespace game {

class BossVuvuRurovoz_Fire_Object;

// A burning patch a bomb leaves: it burns timeDelay seconds, fades half a second and goes back
// to its pool. Its box hurts the mecha every second it stands in it.
class BossVuvuRurovoz_Fire_Controller : public Behaviour {
 public:
  static constexpr float kFadeSeconds = 0.5f;

  BossVuvuRurovoz_Fire_Object* bossVuvuRurovoz_Fire_Object = nullptr;
  AudioClip ac_FireLast;
  Handle<ParticleSystem> particleSystem;
  float timeDelay = 3;

  float damage() const;
  void ReturntoPool();

  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine Burn();
  RoutineHandle routine_;
};

}  // namespace game

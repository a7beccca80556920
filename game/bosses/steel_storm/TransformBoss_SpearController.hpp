#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class ParticleSystem;
class Renderer;

namespace game {

class TransformBoss_SpearObject;

// A spear of the flying form: it stops at the ground or at the mecha, which it hurts, shows its
// impact and goes back to its pool half a second later.
class TransformBoss_SpearController : public Behaviour {
 public:
  static constexpr float kReturnSeconds = 0.5f;

  TransformBoss_SpearObject* bulletPoolObject = nullptr;
  float damage = 0;
  Handle<ParticleSystem> par_EffectImpact;
  Handle<Renderer> spriteSpear;
  AudioClip _audioClip;

  void ReturnToPool();

  void OnEnable() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  void Impact();
  Routine Disable(float seconds);
  RoutineHandle disable_;
};

}  // namespace game

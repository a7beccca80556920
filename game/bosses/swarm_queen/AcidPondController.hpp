#pragma once
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

class AcidPond_Object;

// An acid pond: hurts the mecha standing in it at once and then about once a second, and fades
// away after timeLife seconds.
class AcidPondController : public Behaviour {
 public:
  static constexpr float kTickSeconds = 1;

  AcidPond_Object* acidPond_Object = nullptr;
  AudioClip ac_Poison;
  std::string animIdle;
  float timeLife = 5;
  bool isTakeDame = false;  // a damage tick is pending

  // Starts a damage tick, which becomes the kept one.
  void ContinueDamage(Collider2D& other);

  void OnEnable() override;
  void OnTriggerStay2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

 private:
  Routine Life();
  Routine DamageTick();
  Routine OpenGate();

  RoutineHandle life_, damage_;
  double gateOpens_ = 0;
};

}  // namespace game

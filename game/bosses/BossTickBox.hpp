#pragma once
#include "engine/core/Component.hpp"

namespace game {

// A boss's contact box that keeps hurting: the mecha takes TickDamage() when it enters and then
// every TickSeconds() while it stays; leaving, hiding the box or StopAttack() ends the ticks.
class BossTickBox : public Behaviour {
 public:
  bool boolAttack = false;  // the mecha is inside

  void StartAttack();
  void StopAttack();
  // One tick: the damage reaches the mecha on the field while the flag is set.
  void Attack();

  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
  void OnDisable() override;

 protected:
  virtual float TickDamage() const = 0;
  virtual float TickSeconds() const = 0;

 private:
  Routine Ticks();
  RoutineHandle coDelay;
};

}  // namespace game

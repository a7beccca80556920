#pragma once
#include "engine/core/Component.hpp"

namespace game {

// The damage of a beam: a mecha entering it takes one hit at once and up to timeAttack more,
// one a second, while he stays inside.
class BossObject_LaserHurt : public Behaviour {
 public:
  float timeAttack = 0;       // scene data
  float damagePerSecond = 0;  // written by the gun or the eye that owns the beam

  void StartAttack();
  void StopAttack();
  void Attack();

  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

 private:
  Routine Ticks();

  RoutineHandle tick_;
};

}  // namespace game

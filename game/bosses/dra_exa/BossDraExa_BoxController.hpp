#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

class BossController;

// A twin's body box: a mecha that enters it during a melee is ticked with the twin's current
// damage once a second until it leaves; any other entry takes that damage once.
class BossDraExa_BoxController : public Behaviour {
 public:
  static constexpr float kTickSeconds = 1;

  Handle<BossController> bossController;
  RoutineHandle coDelay;
  bool boolAttack = false;

  void StartAttack();
  void StopAttack();
  void Attack();

  void OnDisable() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

 private:
  Routine Tick();
};

}  // namespace game

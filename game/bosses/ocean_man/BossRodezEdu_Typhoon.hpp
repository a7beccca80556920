#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

class BossRodezEduController;

// The area of Rodez Edu's typhoon: while it spins it pulls the mecha toward the boss; the mecha
// inside takes the boss's current damage on entering and every second it stays.
class BossRodezEdu_Typhoon : public Behaviour {
 public:
  static constexpr float kTickSeconds = 1;

  Handle<BossRodezEduController> bossRodezEdu;
  bool boolAttack = false;
  float speed = 1;

  // Starts the pull (the spin has begun).
  void DecreaseSpeed_Player();
  void StartAttack();
  void StopAttack();
  void Attack();

  void OnDisable() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

 private:
  void Restart(Routine routine);
  Routine Delay_Decrease_Distance();
  Routine Delay_Attack();
  RoutineHandle coDelay_;
};

}  // namespace game

#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

class BossRodezEduController;

// Rodez Edu's hydro shield: shown by the boss's "Buff" with the level's shield health, it takes
// every attack of the mecha at its plain damage until that health is gone, then drops.
class BossRodezEdu_Shield : public Behaviour {
 public:
  Handle<BossRodezEduController> bossRodezEdu;
  float hpRoot = 0, hpCur = 0;

  void Damage(float damage);

  void OnEnable() override;
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace game

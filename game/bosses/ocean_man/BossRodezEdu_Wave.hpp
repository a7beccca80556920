#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

class BossRodezEduController;

// The box of Rodez Edu's surf: the mecha it meets takes the boss's current damage.
class BossRodezEdu_Wave : public Behaviour {
 public:
  Handle<BossRodezEduController> bossRodezEdu;

  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace game

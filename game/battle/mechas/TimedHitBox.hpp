#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

// A melee or skill hit box of a mecha's template: shown by its mecha, it hides itself again.
class TimedHitBox : public Behaviour {
 public:
  float seconds = 0.2f;

  // Shows the box afresh, so that a foe already inside takes the new hit too.
  static void Restart(const Handle<GameObject>& box);

  void OnEnable() override;
};

}  // namespace game

#pragma once
#include "engine/core/Component.hpp"

namespace game {

// Zizur's shot. Foes read its kind: a non-zero typeAttack is the area skill, which counts eight
// times the mecha's damage whatever mecha is on the field.
class ZizurBullet : public Behaviour {
 public:
  int typeAttack = 0;
};

}  // namespace game

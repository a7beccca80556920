#pragma once
#include "engine/core/Component.hpp"

namespace game {

// The target of an animation event that ends an effect: hides its object.
class DisableObject : public Behaviour {
 public:
  void DisableObjlect();
};

}  // namespace game

#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

class Catcher;

// The catcher's hook: a mecha it meets is hurt and yanked toward the creep; the ground sends
// it back.
class ArrowCollison : public Behaviour {
 public:
  Handle<Catcher> catcher;

  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace game

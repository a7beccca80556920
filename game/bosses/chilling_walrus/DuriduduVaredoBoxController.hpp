#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

class DuriduduVaredoController;

// A hit box of the walrus's body: the mecha entering it takes the walrus's current damage, once
// per entry.
class DuriduduVaredoBoxController : public Behaviour {
 public:
  Handle<DuriduduVaredoController> duriduduVaredoController;

  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace game

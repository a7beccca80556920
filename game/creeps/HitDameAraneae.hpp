#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

class Araneae;

// The spider's second hurt box: what enters it reaches the spider as if it had entered the
// spider's own body.
class HitDameAraneae : public Behaviour {
 public:
  Handle<Araneae> araneae;

  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace game

#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"

namespace game {

class PlayerController;

// A touch box of the shield borgs: pushes the mecha away and deals a fixed 3 damage, whatever
// the borg's level.
class ShieldBorgBox : public Behaviour {
 public:
  static constexpr float kPushPower = 5;
  static constexpr float kDamage = 3;

  Handle<PlayerController> playerController;  // the mecha of the last spawn

  void Start() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  Subscription onSpawn_;
};

}  // namespace game

#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

class PlayerController;

// The fan's wind zone: while the mecha stands in it, it is blown away from the zone's centre;
// the first push holds until it leaves the zone.
class FanWindCollison : public Behaviour {
 public:
  static constexpr float kWindSpeed = 6;

  Handle<PlayerController> player;  // the mecha last found in the wind

  void OnTriggerStay2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
};

}  // namespace game

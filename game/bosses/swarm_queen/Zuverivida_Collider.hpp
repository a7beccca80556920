#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

class ZuverividaController;

// The queen's body hit box: the mecha touching it takes one hit per strike or crush.
class Zuverivida_Collider : public Behaviour {
 public:
  Handle<ZuverividaController> zuverividaController;

  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerStay2D(Collider2D& other) override;
};

}  // namespace game

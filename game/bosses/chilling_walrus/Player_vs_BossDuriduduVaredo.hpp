#pragma once
#include "engine/core/Component.hpp"

class Collider2D;
class GameObject;

namespace game {

// A contact script the walrus's room may carry on the mecha's side: it tells the room's hazards
// apart by their tags and leaves the hurting to each hazard's own script.
class Player_vs_BossDuriduduVaredo : public Behaviour {
 public:
  // Which of the room's hazards a tag names, or -1.
  static int HazardOf(const GameObject& object);

  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace game

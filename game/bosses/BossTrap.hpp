#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"

class GameObject;

namespace game {

class PlayerController;

// Keeps track of the mecha on the field for a boss part that needs it: found before the first
// frame, lost at the battle's end, looked up again after a team switch.
class BossTrap : public Behaviour {
 public:
  bool findedPlayer = false;
  bool isCanAttack = false;
  Handle<GameObject> playerTransform;  // the mecha's object, for its transform
  Handle<PlayerController> playerController;

  void Start() override;
  void OnDisable() override;

 private:
  void FindPlayer();

  Subscription onDeath_, onChange_;
};

}  // namespace game

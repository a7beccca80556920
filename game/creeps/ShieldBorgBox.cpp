/*
 * Pushes and hurts the mecha on touch through a handle renewed at each player spawn; while the
 * handle is empty a touch does nothing.
 */
#include "game/creeps/ShieldBorgBox.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"

namespace game {

void ShieldBorgBox::Start() {
  onSpawn_ = GameManagers::OnPlayerSpawn.Subscribe(*this, [this] {
    if (GameManagers::THIS) playerController = GameManagers::THIS->player;
  });
}

void ShieldBorgBox::OnTriggerEnter2D(Collider2D& other) {
  if (other.gameObject().layer() != Layers::kPlayer) return;
  PlayerController* mecha = playerController.Get();
  if (!mecha) return;
  // The flag is true when the box is level with or right of the mecha.
  mecha->HitKnockBack(transform().position().x >= other.transform().position().x, kPushPower, 0);
  mecha->TakeDamage(kDamage);
}

}  // namespace game

/*
 * Turns what the hook's trigger meets into orders for the Catcher: a player collider brings the
 * hook back with damage and yanks the mecha, the ground brings it back without.
 */
#include "game/creeps/ArrowCollison.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/creeps/CreepActions.hpp"
#include "game/creeps/Catcher.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

void ArrowCollison::OnTriggerEnter2D(Collider2D& other) {
  Catcher* owner = catcher.Get();
  if (!owner) return;
  if (other.gameObject().CompareTag(ObjTag::player)) {
    owner->DragBack(true);
    PlayerController* mecha = GameManagers::THIS ? GameManagers::THIS->player.Get() : nullptr;
    if (!mecha) return;
    // Measured from the parent, since the hook itself may be far out. With the parent at x 10 and
    // the aim point at 6, the gap is 4: the first argument is false and the speed 16.
    const Transform* parent = transform().parent();
    const float p = (parent ? *parent : transform()).position().x;
    const float gap = p - CreepActions::AimPoint(*mecha).x;
    // Toward the hook's holder, the faster the farther it was.
    mecha->HitKnockBack(gap <= 0, std::abs(gap) * Catcher::kPullFactor, Catcher::kPullFreeze);
  } else if (other.gameObject().layer() == Layers::kGround) {
    owner->DragBack(false);
  }
}

}  // namespace game

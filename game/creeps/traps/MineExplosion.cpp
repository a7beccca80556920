/*
 * Enables the circle collider along with this object and leaves a delayed call to disable it
 * again.
 */
#include "game/creeps/traps/MineExplosion.hpp"

#include "engine/physics/CircleCollider2D.hpp"
#include "game/frame/Master.hpp"

namespace game {

void MineExplosion::OnEnable() {
  CircleCollider2D* circle = circleBox.Get();
  if (!circle) return;
  circle->SetEnabled(true);
  Master::WaitAndDo(
      kOutSeconds,
      [this] {
        // Looked up afresh, as the circle may be gone after the wait.
        if (CircleCollider2D* out = circleBox.Get()) out->SetEnabled(false);
      },
      this);
}

}  // namespace game

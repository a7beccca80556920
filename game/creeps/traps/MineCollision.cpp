/*
 * Scales the blast circle up when this object is enabled and hides it when the growth ends; the
 * mecha's contacts go to the mine, which deals the hit.
 */
#include "game/creeps/traps/MineCollision.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/creeps/traps/Mine1.hpp"
#include "game/creeps/traps/TrapParts.hpp"

namespace game {

void MineCollision::OnEnable() {
  GameObject* circle = circleBox.Get();
  if (!circle) return;
  // The completion holds a handle, not the raw pointer, so a circle destroyed before then is
  // skipped.
  Tweens::Scale(circle->transform(), kBlastScale, kGrowSeconds)
      .SetLink(*this)
      .OnComplete([circle = circleBox] {
        if (GameObject* object = circle.Get()) object->SetActive(false);
      });
}

void MineCollision::OnTriggerEnter2D(Collider2D& other) {
  if (!TrapParts::IsMecha(other)) return;
  if (Mine1* owner = mine.Get()) owner->CollisonPlayer(other);
}

}  // namespace game

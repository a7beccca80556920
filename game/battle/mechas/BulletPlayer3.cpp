/*
 * Gives a shot two ways to end, its timer and a shield box, both leading to the same Burst.
 */
#include "game/battle/mechas/BulletPlayer3.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "game/battle/mechas/MechaShot.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

void BulletPlayer3::OnEnable() {
  Master::WaitAndDo(
      kLifeSeconds,
      [self = Handle<BulletPlayer3>(this)] {
        // A shot hidden before its time must not burst, so the timer checks that it is still
        // active.
        if (BulletPlayer3* shot = self.Get(); shot && shot->gameObject().activeInHierarchy()) shot->Burst();
      },
      this);
}

void BulletPlayer3::OnTriggerEnter2D(Collider2D& other) {
  if (gameObject().activeInHierarchy() && other.gameObject().layer() == Layers::kShieldBorgBox) Burst();
}

// Hides the shot as well, which makes both callers' active checks fail afterwards.
void BulletPlayer3::Burst() {
  MechaShot::PlaceEffect(ObjTag::effectBulletVod, transform().position(), false);
  gameObject().SetActive(false);
}

}  // namespace game

/*
 * Runs one flight of the blade: showing it resets the flag and loops the flight animation, the
 * first contact on a listed layer starts the explosion, and a delayed call hides the object.
 */
#include "game/battle/mechas/SKillVuzur.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/frame/Master.hpp"

namespace game {

void SKillVuzur::OnEnable() {
  isExplosion = false;
  if (SkeletonAnimation* body = skeleton.Get()) body->state().SetAnimation(0, loop, true);
}

void SKillVuzur::OnTriggerEnter2D(Collider2D& other) {
  if (isExplosion) return;
  const int layer = other.gameObject().layer();
  if (layer == Layers::kGround || layer == Layers::kShieldBorgBox || layer == Layers::kCollisonPlayer)
    Explode(true);
  else if (layer == Layers::kEnemy)
    Explode(false);
}

void SKillVuzur::Explode(bool stop) {
  // Set first, so that further contacts during the 0.4 s of the explosion return early in
  // OnTriggerEnter2D.
  isExplosion = true;
  if (stop)
    if (Rigidbody2D* body = rig.Get()) body->SetVelocity({});
  if (SkeletonAnimation* body = skeleton.Get()) body->state().SetAnimation(0, explosion, false);
  Master::WaitAndDo(
      kExplosionSeconds,
      [self = Handle<SKillVuzur>(this)] {
        // The blade may be gone by now, so it is looked up again through its handle.
        if (SKillVuzur* blade = self.Get()) blade->gameObject().SetActive(false);
      },
      this);
}

}  // namespace game

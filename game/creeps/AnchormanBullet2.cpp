/*
 * Replaces the burst on landing with a stop and a fuse, while the mecha's touch still bursts the
 * bomb at once. Landing switches gravity off, so Awake stores the body's value and OnEnable puts
 * it back for the next flight.
 */
#include "game/creeps/AnchormanBullet2.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

void AnchormanBullet2::Awake() {
  AnchormanBullet::Awake();
  if (Rigidbody2D* body = rig.Get()) gravityScale_ = body->gravityScale();
}

void AnchormanBullet2::OnEnable() {
  if (Rigidbody2D* body = rig.Get()) body->SetGravityScale(gravityScale_);
  AnchormanBullet::OnEnable();
}

void AnchormanBullet2::BulletCollison() {
  // Set at once, so that touching another ground collider does not start a second fuse.
  isExplosion = true;
  // Its collider only senses, so it is held where it landed.
  if (Rigidbody2D* body = rig.Get()) {
    body->SetGravityScale(0);
    body->SetVelocity({});
  }
  StartRoutine(Fuse());
}

Routine AnchormanBullet2::Fuse() {
  co_await Seconds(kFuseSeconds);
  Burst(ObjTag::anchormanExplosion2, transform().position());
}

void AnchormanBullet2::BulletCollisionPlayer() {
  isExplosion = true;
  if (PlayerController* mecha = TakeFieldMecha()) mecha->TakeDamage(damage);
  Burst(ObjTag::anchormanExplosion2, transform().position());
}

}  // namespace game

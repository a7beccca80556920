/*
 * Turns a falling blob of acid into a pond. Each time the blob is shown it starts afresh, with the
 * landed flag down, the body free, the flight animation looping and full opacity. The first ground
 * trigger starts Landing, which hides and freezes the blob, pops a pond below it and, after a
 * short wait, gives the blob back to its pool.
 */
#include "game/bosses/swarm_queen/AcidSprayController.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/bosses/swarm_queen/AcidPools.hpp"
#include "game/bosses/swarm_queen/SwarmQueenRules.hpp"
#include "game/bosses/swarm_queen/ZuverividaRoomController.hpp"

namespace game {

void AcidSpray_Object::SetReferences() {
  GameObject* object = instance.Get();
  if (!object) return;
  transform = &object->transform();
  rigidbody2D = object->GetComponent<Rigidbody2D>();
  circleCollider2D = object->GetComponent<CircleCollider2D>();
  acidSprayController = object->GetComponent<AcidSprayController>();
  if (AcidSprayController* controller = acidSprayController.Get()) controller->acidSpray_Object = this;
}

void AcidSprayController::OnEnable() {
  isCheck = false;
  if (auto* body = GetComponent<Rigidbody2D>()) body->SetConstraints(kConstraintsNone);
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    skeleton->ClearState();
    skeleton->state().SetAnimation(0, animName, true);
  }
  SwarmQueenRules::SetAlpha(skeletonAnimation.Get(), 1);
}

void AcidSprayController::OnTriggerEnter2D(Collider2D& other) {
  // A blob that touches floor and wall together gets two triggers; the flag lets only the first
  // one leave a pond.
  if (isCheck || other.gameObject().layer() != Layers::kGround) return;
  StartRoutine(Landing());
}

Routine AcidSprayController::Landing() {
  isCheck = true;
  SwarmQueenRules::SetAlpha(skeletonAnimation.Get(), 0);
  if (auto* body = GetComponent<Rigidbody2D>()) {
    body->SetVelocity({});
    body->SetConstraints(kFreezeAll);
  }
  ZuverividaRoomController* room = ZuverividaRoomController::instance.Get();
  // The pond takes its x from the blob and its height from the room, so it lies on the floor even
  // if the blob touched a wall higher up.
  if (AcidPond_Pool* ponds = room ? room->m_AcidPond_Pool.Get() : nullptr)
    ponds->Pop(Vector2{transform().position().x, room->acidPondPosition.y});
  co_await Seconds(kLandedSeconds);
  if (acidSpray_Object)
    acidSpray_Object->ReturnToPool();
  else
    gameObject().SetActive(false);
}

}  // namespace game

/*
 * Runs a meteorite from its pool to its burst. Meteorite_Object is the pooled record: it holds the
 * damage, caches the components and switches the game object on and off. MeteoriteController sits
 * on that object, turns it along its flight and ends it on a touch. The two point at each other,
 * and the controller needs that link for the velocity, the damage and the way back to the pool.
 */
#include "game/bosses/dra_exa/MeteoriteController.hpp"

#include <cmath>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/bosses/SoundBossManager.hpp"
#include "game/bosses/dra_exa/BossDraExaController.hpp"
#include "game/bosses/dra_exa/BossExaController.hpp"
#include "game/bosses/dra_exa/Meteorite_Pool.hpp"
#include "game/bosses/dra_exa/TwinImpacts.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

namespace {
// Degrees per radian, 180 divided by pi.
constexpr float kDegrees = 57.29578f;
}

void Meteorite_Object::SetReferences() {
  GameObject* object = instance.Get();
  if (!object) return;
  transform = &object->transform();
  rigidbody2D = object->GetComponent<Rigidbody2D>();
  meteoriteController = object->GetComponent<MeteoriteController>();
  if (MeteoriteController* controller = meteoriteController.Get()) controller->meteorite_Object = this;
}

void Meteorite_Object::WakeUp(const Bullet_Infor& info) {
  damage = info.damage;
  if (GameObject* object = instance.Get()) {
    // The position is set before activation, so the meteorite does not appear for a moment where
    // its last flight ended.
    object->transform().SetPosition(info.position);
    object->SetActive(true);
  }
}

void Meteorite_Object::Sleep() {
  if (GameObject* object = instance.Get()) object->SetActive(false);
}

void MeteoriteController::OnEnable() {
  // A meteorite reused before its first frame has passed would otherwise have two start routines.
  if (start_) StopRoutine(start_);
  start_ = StartRoutine(StartFlying());
}

Routine MeteoriteController::StartFlying() {
  co_await NextFrame();
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    skeleton->ClearState();
    skeleton->state().SetAnimation(0, animName, true);
  }
  // The routine is finished, so its handle is dropped and the next OnEnable has nothing to stop.
  start_ = {};
}

void MeteoriteController::Update() {
  const Rigidbody2D* body = meteorite_Object ? meteorite_Object->rigidbody2D.Get() : nullptr;
  if (!body) return;
  const Vector2 v = body->velocity();
  // A velocity of (3, -3) gives -45 degrees, and straight left gives 180.
  transform().SetRotation(std::atan2(v.y, v.x) * kDegrees);
}

void MeteoriteController::OnTriggerEnter2D(Collider2D& other) {
  GameObject& hit = other.gameObject();
  const BossDraExaController* pair = BossDraExaController::THIS.Get();
  if (hit.layer() == Layers::kGround) {
    const GameObject* post = pair ? pair->pos_Left_0.Get() : nullptr;
    // The burst keeps the meteorite's x but takes the height of a post, so it sits on the floor
    // however deep the meteorite was at the touch.
    ReturnToPool(
        {transform().position().x, post ? post->transform().position().y : transform().position().y});
  }
  if (hit.CompareTag(ObjTag::player)) {
    const Vector2 at = hit.transform().position();
    ReturnToPool({at.x, at.y + kBurstAbove});
    // The damage is read after the meteorite has gone back, so nothing on the return path may
    // reset it; Sleep only deactivates the object.
    if (PlayerController* mecha = GameManagers::THIS ? GameManagers::THIS->player.Get() : nullptr)
      mecha->TakeDamage(meteorite_Object ? meteorite_Object->damage : 0);
  }
  // Only the burst is made here. Exa's own trigger handler charges the damage, so adding it here
  // would count the hit twice.
  if (hit.CompareTag(BossExaController::kTag)) {
    const BossExaController* exa = pair ? pair->bossExa.Get() : nullptr;
    const Vector2 at = exa ? exa->transform().position() : hit.transform().position();
    ReturnToPool({at.x, at.y + kBurstAbove});
  }
}

void MeteoriteController::ReturnToPool(Vector2 position) {
  SoundBossManager::Play(ac_fire_ball_explosion);
  if (meteorite_Object)
    meteorite_Object->ReturnToPool();
  else
    gameObject().SetActive(false);
  if (const BossDraExaController* pair = BossDraExaController::THIS.Get();
      pair && pair->m_Meteorite_Impact_Pool)
    pair->m_Meteorite_Impact_Pool->Pop(position);
}

}  // namespace game

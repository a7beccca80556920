/*
 * Runs an acid pond's life and its damage. Life idles, fades and returns the pond to its pool,
 * while trigger contacts start damage ticks on their own. The flag isTakeDame is the gate between
 * them: a tick shuts it for kTickSeconds, and contacts in that time do no harm.
 */
#include "game/bosses/swarm_queen/AcidPondController.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/bosses/BossRules.hpp"
#include "game/bosses/SoundBossManager.hpp"
#include "game/bosses/swarm_queen/AcidPools.hpp"
#include "game/bosses/swarm_queen/SwarmQueenRules.hpp"
#include "game/bosses/swarm_queen/ZuverividaRoomController.hpp"

namespace game {

void AcidPond_Object::SetReferences() {
  GameObject* object = instance.Get();
  if (!object) return;
  transform = &object->transform();
  boxCollider2D = object->GetComponent<BoxCollider2D>();
  acidPondController = object->GetComponent<AcidPondController>();
  skeletonAnimation = object->GetComponent<SkeletonAnimation>();
  if (AcidPondController* controller = acidPondController.Get()) controller->acidPond_Object = this;
}

void AcidPondController::OnEnable() {
  auto* skeleton = GetComponent<SkeletonAnimation>();
  // A reused pond comes back faded out and perhaps with its gate shut, so both are reset before
  // its new life starts.
  SwarmQueenRules::SetAlpha(skeleton, 1);
  isTakeDame = false;
  damage_ = {};
  life_ = StartRoutine(Life());
}

Routine AcidPondController::Life() {
  auto* skeleton = GetComponent<SkeletonAnimation>();
  if (skeleton) skeleton->ClearState();
  SoundBossManager::Play(ac_Poison);
  if (skeleton) skeleton->state().SetAnimation(0, animIdle, true);
  co_await Seconds(timeLife);
  float alpha = 1;
  // The fade begins after timeLife and adds to it. With a step of 0.25, alpha would go 0.75, 0.5,
  // 0.25, 0 in four fixed steps; the clamp keeps a last uneven step from going negative.
  while (alpha > 0) {
    co_await NextFixedStep();
    alpha -= SwarmQueenRules::kFadeStep;
    SwarmQueenRules::SetAlpha(skeleton, alpha > 0 ? alpha : 0);
  }
  life_ = {};
  if (acidPond_Object)
    acidPond_Object->ReturnToPool();
  else
    gameObject().SetActive(false);
}

void AcidPondController::OnTriggerStay2D(Collider2D& other) {
  if (SwarmQueenRules::IsMecha(other)) ContinueDamage(other);
}

void AcidPondController::ContinueDamage(Collider2D& /*other*/) {
  // A tick already pending ends the new one at once: it is kept, and stopping it stops nothing.
  // Making no routine for it keeps the pond's every step free of the heap.
  if (isTakeDame) {
    damage_ = {};
    return;
  }
  damage_ = StartRoutine(DamageTick());
}

Routine AcidPondController::DamageTick() {
  isTakeDame = true;
  // Noted so that OpenGate can finish the wait if this tick is stopped. The gate shuts for the
  // full second even when no damage data is found.
  gateOpens_ = Time::time() + kTickSeconds;
  const ZuverividaRoomController* room = ZuverividaRoomController::instance.Get();
  const Zuverivida* data = room ? room->zuverividaDatabase : nullptr;
  if (data) SwarmQueenRules::HurtMecha(BossRules::AtLevel(data->listDamage_Skill_AcidSprays, room->level, "acid damage"));
  co_await Seconds(kTickSeconds);
  isTakeDame = false;
}

void AcidPondController::OnTriggerExit2D(Collider2D& other) {
  // No handle is held once a further contact step has dropped it; the tick then opens the gate by
  // itself.
  if (!SwarmQueenRules::IsMecha(other) || !damage_) return;
  StopRoutine(damage_);
  // A tick stopped while pending would leave the gate shut for good: it opens on its own time.
  if (isTakeDame) StartRoutine(OpenGate());
}

Routine AcidPondController::OpenGate() {
  // If the mecha leaves 0.02 seconds into a tick, 0.98 remain, so stepping out and back in does
  // not bring damage sooner.
  const float left = static_cast<float>(gateOpens_ - Time::time());
  if (left > 0) co_await Seconds(left);
  isTakeDame = false;
}

}  // namespace game

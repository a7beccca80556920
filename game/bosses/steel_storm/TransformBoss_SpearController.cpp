/*
 * Runs a spear of the flying form from waking to its return to the pool. SetReferences ties the
 * pooled object and its controller to each other, and OnEnable readies the spear for a new flight.
 * The flight velocity is set from outside; the first contact with ground or mecha stops it through
 * Impact, and the Disable routine then holds the spear for kReturnSeconds before ReturnToPool.
 */
#include "game/bosses/steel_storm/TransformBoss_SpearController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/bosses/BossRules.hpp"
#include "game/bosses/SoundBossManager.hpp"
#include "game/bosses/steel_storm/TransformBossController.hpp"
#include "game/bosses/steel_storm/TransformBoss_SpearPool.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

void TransformBoss_SpearObject::SetReferences() {
  GameObject* object = instance.Get();
  if (!object) return;
  transform = &object->transform();
  rigidbody2D = object->GetComponent<Rigidbody2D>();
  collider = object->GetComponent<BoxCollider2D>();
  transformBoss_SpearController = object->GetComponent<TransformBoss_SpearController>();
  // The back pointer lets the controller hand its own pool object back; without it ReturnToPool
  // merely deactivates the spear.
  if (TransformBoss_SpearController* controller = transformBoss_SpearController.Get())
    controller->bulletPoolObject = this;
}

void TransformBoss_SpearController::OnEnable() {
  // Damage is read again at each waking, so a reused spear follows the boss's current level; with
  // no boss or data it is 0.
  const TransformBossController* boss = TransformBossController::THIS.Get();
  damage = boss && boss->transformBossData
               ? BossRules::AtLevel(boss->transformBossData->damage, boss->level(), "spear damage")
               : 0;
  if (ParticleSystem* impact = par_EffectImpact.Get()) impact->Stop(true);
  // Undoes what Impact and Disable switched off at the end of the last flight.
  if (Renderer* sprite = spriteSpear.Get()) sprite->SetEnabled(true);
  if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(true);
}

void TransformBoss_SpearController::Impact() {
  if (ParticleSystem* impact = par_EffectImpact.Get()) impact->Play();
  if (Renderer* sprite = spriteSpear.Get()) sprite->SetEnabled(false);
  if (auto* body = GetComponent<Rigidbody2D>()) body->SetVelocity({});
  SoundBossManager::Play(_audioClip);
  // A second contact before the collider goes off restarts the wait, so one return is pending and
  // not two.
  if (disable_) StopRoutine(disable_);
}

void TransformBoss_SpearController::OnTriggerEnter2D(Collider2D& other) {
  GameObject& hit = other.gameObject();
  if (hit.layer() == Layers::kGround) {
    Impact();
    disable_ = StartRoutine(Disable(kReturnSeconds));
  }
  if (hit.CompareTag(ObjTag::player)) {
    Impact();
    if (PlayerController* mecha = GameManagers::THIS ? GameManagers::THIS->player.Get() : nullptr)
      mecha->TakeDamage(damage);
    disable_ = StartRoutine(Disable(kReturnSeconds));
  }
}

Routine TransformBoss_SpearController::Disable(float seconds) {
  // The stopped spear must not hit anything more while its impact is shown.
  if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  co_await Seconds(seconds);
  // The handle is dropped before the object goes back, so Impact in the next flight finds no old
  // timer to stop.
  disable_ = {};
  ReturnToPool();
}

void TransformBoss_SpearController::ReturnToPool() {
  if (bulletPoolObject)
    bulletPoolObject->ReturnToPool();
  else
    gameObject().SetActive(false);
}

}  // namespace game

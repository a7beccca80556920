/*
 * Steers a pooled missile toward the mecha and settles what it runs into. Update turns and drives
 * the body and remembers the aim point, which the trigger handler later uses to choose the
 * knock-back side. Ground, mecha and lost health all end in Explode, which places the effect and
 * deactivates the missile, and that in turn drops the battle-end subscription.
 */
#include "game/creeps/Homemissle.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/battle/BattlePool.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/HurtFlashEffect.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/creeps/CreepActions.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

void Homemissle::Start() {
  if (!m_rigidbody2D) m_rigidbody2D = GetComponent<Rigidbody2D>();
}

void Homemissle::OnEnable() {
  onBattleEnd_ = GameManagers::OnPlayerDeath.Subscribe(*this, [this] { gameObject().SetActive(false); });
  // A pooled missile may have been hidden in the middle of a flash, so its look is reset on each
  // use.
  if (HurtFlashEffect* flash = hurtFlash.Get()) flash->SetNormal();
}

void Homemissle::OnDisable() {
  onBattleEnd_.Reset();
}

void Homemissle::Update() {
  const PlayerController* mecha = CreepActions::MechaOnField();
  Rigidbody2D* body = m_rigidbody2D.Get();
  // Without a living target it keeps its last motion.
  if (!mecha || mecha->isDeath || !body) return;
  backUpPlayerPos = CreepActions::AimPoint(*mecha);
  const Vector2 away = (transform().position() - backUpPlayerPos).Normalized();
  const Vector2 heading = transform().right();
  // The bracket is the sine of the angle from heading to target. Heading (1, 0) with the mecha
  // straight above gives away (0, -1), so 1 and a turn of +200 degrees per second; a target dead
  // ahead or dead behind gives 0.
  body->SetAngularVelocity(rotatingSpeed * (away.x * heading.y - away.y * heading.x));
  body->SetVelocity(heading * speed);
}

void Homemissle::Explode(Vector2 at) {
  if (GameObject* effect = BattlePool::Get(ObjTag::FxHomeMissle)) {
    effect->transform().SetPosition(at);
    effect->SetActive(true);
  }
  gameObject().SetActive(false);
}

void Homemissle::OnTriggerEnter2D(Collider2D& other) {
  // Explode deactivates the object, so further contacts reported after it stop here.
  if (!gameObject().activeInHierarchy()) return;  // one impact per missile
  GameObject& hit = other.gameObject();
  const int layer = hit.layer();
  if (layer == Layers::kGround || layer == Layers::kCollisonPlayer) {
    Explode(transform().position());
  } else if (hit.CompareTag(ObjTag::player)) {
    PlayerController* mecha = CreepActions::MechaOnField();
    if (!mecha) return;
    const Vector2 at = CreepActions::RandomHitPoint(*mecha);
    // True pushes toward -x: away from a missile coming from the right.
    mecha->HitKnockBack(transform().position().x > backUpPlayerPos.x, kKnockBackPower, 0);
    mecha->TakeDamage(damage);
    if (HurtFlashEffect* flash = hurtFlash.Get()) flash->StopCorountine();
    Explode(at);
  } else if (hit.CompareTag(ObjTag::bulletPlayer)) {
    // A plain bullet is used up by the hit; other attacks on the bullet layer stay active and hurt
    // the missile all the same.
    hit.SetActive(false);
    Intake();
  } else if (layer == Layers::kBulletPlayer) {
    Intake();
  }
}

void Homemissle::Intake() {
  if (health <= 0) return;
  const PlayerController* mecha = CreepActions::MechaOnField();
  // With health 30 and dame 12 the missile goes to 18, then 6, and explodes on the third hit.
  // Without a mecha nothing is taken off.
  health -= mecha ? mecha->dame : 0;
  if (health <= 0) {
    Explode(transform().position());
    return;
  }
  if (HurtFlashEffect* flash = hurtFlash.Get(); flash && gameObject().activeInHierarchy()) flash->Flash();
}

}  // namespace game

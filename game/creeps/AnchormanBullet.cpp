/*
 * Takes a bomb from being shown to its burst: OnEnable applies the velocity set beforehand, and a
 * trigger on ground or mecha leads to one of two virtual handlers. Here both end in Burst, which
 * hides the bomb, and OnDisable then drops the subscription to the battle's end. isExplosion is
 * cleared at each showing, since a pooled bomb comes back with its old state.
 */
#include "game/creeps/AnchormanBullet.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/battle/BattlePool.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/creeps/CreepActions.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

void AnchormanBullet::Awake() {
  if (!rig) rig = GetComponent<Rigidbody2D>();
}

void AnchormanBullet::OnEnable() {
  onBattleEnd_ = GameManagers::OnPlayerDeath.Subscribe(*this, [this] { PlayerDeath(); });
  isExplosion = false;
  if (Rigidbody2D* body = rig.Get()) body->SetVelocity(m_velocity);
}

void AnchormanBullet::OnDisable() {
  onBattleEnd_.Reset();
}

void AnchormanBullet::PlayerDeath() {
  gameObject().SetActive(false);
}

void AnchormanBullet::OnTriggerEnter2D(Collider2D& other) {
  if (!gameObject().activeInHierarchy()) return;  // burst already
  const int layer = other.gameObject().layer();
  // isExplosion blocks only a further landing. The mecha branch does not test it, so a derived
  // bomb that stays on the ground can still hit the mecha.
  if ((layer == Layers::kGround || layer == Layers::kCollisonPlayer) && !isExplosion)
    BulletCollison();
  else if (layer == Layers::kPlayer)
    BulletCollisionPlayer();
}

void AnchormanBullet::Burst(const std::string& effectTag, Vector2 at) {
  if (GameObject* effect = BattlePool::Get(effectTag)) {
    effect->transform().SetPosition(at);
    effect->SetActive(true);
  }
  gameObject().SetActive(false);
}

PlayerController* AnchormanBullet::TakeFieldMecha() {
  player = GameManagers::THIS ? GameManagers::THIS->player : Handle<PlayerController>();
  return player.Get();
}

void AnchormanBullet::BulletCollison() {
  Burst(ObjTag::anchormanExplosion, transform().position());
}

void AnchormanBullet::BulletCollisionPlayer() {
  isExplosion = true;
  PlayerController* mecha = TakeFieldMecha();
  // Without a mecha on the field the burst shows at the bomb and nobody takes damage.
  const Vector2 at = mecha ? CreepActions::RandomHitPoint(*mecha) : transform().position();
  if (mecha) mecha->TakeDamage(damage);
  Burst(ObjTag::anchormanExplosion, at);
}

}  // namespace game

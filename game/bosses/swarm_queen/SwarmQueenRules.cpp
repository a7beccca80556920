/*
 * Gives the queen's acid and young one way to reach the mecha, harm it and tell its shots and body
 * from other colliders. The mecha is looked up afresh on each call, so without a battle or a mecha
 * the callers get null, no damage or 0 instead of a stale pointer.
 */
#include "game/bosses/swarm_queen/SwarmQueenRules.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/frame/ObjTag.hpp"

namespace game::SwarmQueenRules {

PlayerController* Mecha() {
  return GameManagers::THIS ? GameManagers::THIS->player.Get() : nullptr;
}

void HurtMecha(float damage) {
  if (PlayerController* mecha = Mecha()) mecha->TakeDamage(damage);
}

float MechaDamage() {
  const PlayerController* mecha = Mecha();
  return mecha ? mecha->dame : 0;
}

bool ShotByMecha(const Collider2D& other) {
  const GameObject& shot = other.gameObject();
  return shot.CompareTag(ObjTag::bulletPlayer) || shot.CompareTag(ObjTag::bulletVod) ||
         shot.layer() == Layers::kBulletPlayer;
}

bool IsMecha(const Collider2D& other) {
  return other.gameObject().CompareTag(ObjTag::player);
}

void SetAlpha(SkeletonAnimation* skeleton, float alpha) {
  // Without a skeleton nothing happens, so callers need no check.
  if (skeleton) skeleton->SetColor({1, 1, 1, alpha});
}

}  // namespace game::SwarmQueenRules

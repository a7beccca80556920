/*
 * Gives one projectile two behaviours, chosen by AttackEffect. A shot flies with a looping
 * animation until a contact bursts it or its time runs out; a skill hit stands still, plays once
 * and books its hiding when it touches something. The object must be enabled before AttackEffect
 * is called, since OnEnable clears the flag that marks a skill hit.
 */
#include "game/battle/mechas/ZizurBullet.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/battle/BattlePool.hpp"
#include "game/battle/mechas/MechaShot.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

void ZizurBullet::OnEnable() {
  isShowSkill = false;
  bursting_ = false;
  Master::WaitAndDo(
      kShotSeconds,
      [self = Handle<ZizurBullet>(this)] {
        // The flag is tested when the time is up, because AttackEffect sets it only after this
        // timer has started.
        if (ZizurBullet* shot = self.Get(); shot && !shot->isShowSkill) shot->gameObject().SetActive(false);
      },
      this);
}

void ZizurBullet::AttackEffect(int m_typeAttack, Vector2 velocity) {
  typeAttack = m_typeAttack;
  SkeletonAnimation* body = skeleton.Get();
  if (typeAttack == kSkillHit) {
    isShowSkill = true;
    if (Rigidbody2D* motion = rig.Get()) motion->SetVelocity({});
    if (body) body->state().SetAnimation(0, animAttack[1], false);
    return;
  }
  if (body) body->state().SetAnimation(0, animAttack[0], true);
  if (Rigidbody2D* motion = rig.Get()) motion->SetVelocity(velocity);
}

void ZizurBullet::OnTriggerEnter2D(Collider2D& other) {
  if (!gameObject().activeInHierarchy()) return;
  const int layer = other.gameObject().layer();
  if (layer != Layers::kGround && layer != Layers::kShieldBorgBox && layer != Layers::kEnemy) return;
  if (typeAttack == kSkillHit) {
    BattlePool::HideAfter(*this, kSkillHitSeconds);
  } else if (!bursting_) {
    // Set before the routine starts, so several contacts in one physics step give one effect and
    // one Burst.
    bursting_ = true;
    MechaShot::PlaceEffect(ObjTag::effectBulletVod, transform().position(), true);
    StartRoutine(Burst());
  }
}

Routine ZizurBullet::Burst() {
  // Gone once this step's contacts are told, so that the foe it met still counts it.
  co_await NextFixedStep();
  gameObject().SetActive(false);
}

}  // namespace game

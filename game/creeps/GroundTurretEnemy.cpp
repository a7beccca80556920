#include "game/creeps/GroundTurretEnemy.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/TrackEntry.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Physics2D.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/creeps/GroundTurretBullet.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/ObjTag.hpp"
#include "game/frame/ObjectPooling.hpp"

namespace game {

namespace {
constexpr const char* kShotEvent = "attack";
}

void GroundTurretEnemy::OnAwake() {
  if (!skeletonAnimation) skeletonAnimation = GetComponent<SkeletonAnimation>();
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get())
    onEvent_ = skeleton->state().onEvent.Subscribe(
        *this, [this](TrackEntry& entry, const AnimationEvent& event) { OnAnimationEvent(entry, event); });
}

void GroundTurretEnemy::CheckPlayer() {
  const PlayerController* mecha = playerController.Get();
  if (!isCanAttack || !mecha || mecha->isDeath) return;
  const Vector2 direction{transform().position().x < mecha->transform().position().x ? 1.0f : -1.0f, 0};
  const Vector2 origin = rayOrigin ? rayOrigin->transform().position() : transform().position();
  isCheckedPlayer = Physics2D::Raycast(origin, direction, result, data.Range, playerMask);
  if (isCheckedPlayer == 0) return;
  isMoveRight = direction.x < 0;
  ie_Attack = StartRoutine(AttackRoutine());
}

Routine GroundTurretEnemy::AttackRoutine() {
  isCanAttack = false;
  SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (skeleton) {
    skeleton->SetFlipX(!isMoveRight);
    skeleton->state().SetAnimation(0, warning, false);
  }
  co_await Seconds(kWarningSeconds);
  float count = data.ShootTurnNumber;
  float reload = data.ShootDelayTime;
  while (count > 0 && !isDead) {
    count -= 1;
    if (AudioSource* source = fxSound.Get(); source && audioAttack) source->PlayOneShot(audioAttack);
    if ((skeleton = skeletonAnimation.Get())) skeleton->state().SetAnimation(0, attack, false);
    co_await Seconds(kShotSeconds);
  }
  if ((skeleton = skeletonAnimation.Get())) skeleton->state().SetAnimation(0, idle, true);
  while (reload > 0) {
    reload -= Time::deltaTime();
    co_await NextFrame();
  }
  isCanAttack = true;
}

void GroundTurretEnemy::OnAnimationEvent(TrackEntry&, const AnimationEvent& event) {
  if (event.name == kShotEvent) Shoot();
}

void GroundTurretEnemy::Shoot() {
  if (!playerController) return;
  ObjectPooling* pool = Master::ObjectPoolingMaster.Get();
  GameObject* shot = pool ? pool->GetPooledObject(ObjTag::bulletEnemyLv1) : nullptr;
  if (!shot) return;
  shot->transform().SetPosition(posShot ? posShot->transform().position() : transform().position());
  shot->SetActive(true);
  auto* bullet = shot->GetComponent<GroundTurretBullet>();
  if (!bullet) return;
  bullet->damage = dame;
  bullet->isTurret1 = true;
  // Flying left when the turret faces left.
  const float side = isMoveRight ? -1.0f : 1.0f;
  shot->transform().SetLocalScale({side * std::abs(shot->transform().localScale().x), shot->transform().localScale().y});
  bullet->Shoot(side * data.BulletSpeed, 0);
}

}  // namespace game

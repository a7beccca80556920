/*
 * Runs a turret that attacks along the horizontal. CheckPlayer casts the ray and, on a hit, fixes
 * the side and starts AttackRoutine, which plays the warning, the burst and the reload. The
 * routine creates no bullets: each attack animation raises an event, and Shoot answers it.
 * isCanAttack stays false from the start of the routine to the end of the reload, so attacks do
 * not overlap.
 */
#include "game/creeps/GroundTurretEnemy.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/TrackEntry.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Physics2D.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/creeps/CreepActions.hpp"
#include "game/creeps/GroundTurretBullet.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

namespace {
constexpr const char* kShotEvent = "attack";
}

void GroundTurretEnemy::OnAwake() {
  if (!skeletonAnimation) skeletonAnimation = GetComponent<SkeletonAnimation>();
  onEvent_ = CreepActions::OnSkeletonEvent(*this, skeletonAnimation.Get(), kShotEvent, [this] { Shoot(); });
}

void GroundTurretEnemy::CheckPlayer() {
  const PlayerController* mecha = playerController.Get();
  if (!isCanAttack || !mecha || mecha->isDeath) return;
  const Vector2 direction{transform().position().x < mecha->transform().position().x ? 1.0f : -1.0f, 0};
  const Vector2 origin = rayOrigin ? rayOrigin->transform().position() : transform().position();
  isCheckedPlayer = Physics2D::Raycast(origin, direction, result, data.Range, playerMask);
  if (isCheckedPlayer == 0) return;
  // Set only here, so the whole burst keeps this side even if the mecha crosses over.
  isMoveRight = direction.x < 0;
  ie_Attack = StartRoutine(AttackRoutine());
}

Routine GroundTurretEnemy::AttackRoutine() {
  isCanAttack = false;
  SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (skeleton) {
    // The skeleton is flipped when the turret faces right.
    skeleton->SetFlipX(!isMoveRight);
    skeleton->state().SetAnimation(0, warning, false);
  }
  co_await Seconds(kWarningSeconds);
  // Each pass takes off 1 until nothing is left, so 3 gives three shots in about 1 s, and 2.5 also
  // gives three.
  float count = data.ShootTurnNumber;
  float reload = data.ShootDelayTime;
  while (count > 0 && !isDead) {
    count -= 1;
    if (AudioSource* source = fxSound.Get(); source && audioAttack) source->PlayOneShot(audioAttack);
    // The handle is read again after each wait, since the skeleton may have gone meanwhile.
    if ((skeleton = skeletonAnimation.Get())) skeleton->state().SetAnimation(0, attack, false);
    co_await Seconds(kShotSeconds);
  }
  if ((skeleton = skeletonAnimation.Get())) skeleton->state().SetAnimation(0, idle, true);
  co_await CreepActions::CountDownFrames(reload);
  isCanAttack = true;
}

void GroundTurretEnemy::Shoot() {
  if (!playerController) return;
  GroundTurretBullet* bullet = GroundTurretBullet::Launch(
      ObjTag::bulletEnemyLv1, posShot ? posShot->transform().position() : transform().position(), dame);
  if (!bullet) return;
  bullet->isTurret1 = true;
  // Flying left when the turret faces left.
  const float side = isMoveRight ? -1.0f : 1.0f;
  Transform& shot = bullet->transform();
  // A reused shot may still be mirrored from its last flight. Taking the absolute value first
  // makes an x scale of -1 become 1 for a shot to the right, and keeps it at -1 for one to the
  // left.
  shot.SetLocalScale({side * std::abs(shot.localScale().x), shot.localScale().y});
  bullet->Shoot(side * data.BulletSpeed, 0);
}

}  // namespace game

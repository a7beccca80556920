/*
 * Patrols, throws a hook and recovers it, using two flags that end at different times. CheckPlayer
 * moves the creep while isStop is false and calls Throw when the sight ray finds the mecha. Throw
 * tweens the target point out and back, and CheckPlayer sets the arrow bone to that point.
 * HookBack, reached from the finished sequence or from DragBack, clears isStop, while isAttack
 * stays set until the lock runs out.
 */
#include "game/creeps/Catcher.hpp"

#include <cmath>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/frame/Master.hpp"

namespace game {

void Catcher::OnAwake() {
  if (!skeletonAnimation) skeletonAnimation = GetComponent<SkeletonAnimation>();
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) boneArrow = skeleton->FindBone(boneNameArrow);
  startPos = transform().position();
  // A speed of 0 or less in the data leaves the default of 1.
  if (data.MoveSpeed > 0) speed = data.MoveSpeed;
}

void Catcher::CheckPlayer() {
  if (isDead) return;
  const Vector2 ahead{isMovingRight ? 1.0f : -1.0f, 0};
  const Vector2 origin = rayOrigin ? rayOrigin->transform().position() : transform().position();
  hitGround = Physics2D::Raycast(origin, ahead, result, kGroundRay, groundMask);
  if (!isAttack) {
    // Both rays write into the same result, which works because only the returned counts are read.
    // A throw started here sets isStop, so the creep already stands in this step.
    hitPlayer = Physics2D::Raycast(origin, ahead, result, kSightRay, playerMask);
    if (hitPlayer > 0) Throw();
  }
  if (!isStop) {
    if (hitGround > 0 || std::abs(transform().position().x - startPos.x) > kPatrolReach) Turn();
    velocity = {speed, velocity.y};
    // Forward in its own frame is the way it faces.
    const float forward = isMovingRight ? 1.0f : -1.0f;
    transform().SetPosition(transform().position() + Vector2{forward * velocity.x * Time::deltaTime(), 0});
    return;
  }
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get(); skeleton && boneArrow && target)
    skeleton->SetBoneWorldPosition(*boneArrow, target->transform().position());
}

void Catcher::Turn() {
  isMovingRight = !isMovingRight;
  transform().SetLocalScale(isMovingRight ? localScaleRight : localScaleLeft);
}

void Catcher::Throw() {
  if (AudioSource* source = fxSound.Get(); source && audioAttack) source->PlayOneShot(audioAttack);
  isAttack = true;
  isStop = true;
  if (BoxCollider2D* hook = colliderArrow.Get()) hook->SetEnabled(true);
  SkeletonAnimation* skeleton = skeletonAnimation.Get();
  GameObject* point = target.Get();
  if (point) {
    // The point is brought to the bone before oldPos is read and before the attack animation
    // starts, because both ways back end at oldPos.x.
    if (skeleton && boneArrow) point->transform().SetPosition(skeleton->BoneWorldPosition(*boneArrow));
    oldPos = point->transform().position();
  }
  if (skeleton) skeleton->state().SetAnimation(0, attack, false);
  if (point) {
    const float reach = isMovingRight ? kHookReach : -kHookReach;
    // Leaving from x 3 and facing right, the point reaches 10 after one second and is back at 3
    // after two. The 5 s lock then leaves about 3 s of patrol before another throw.
    mySequence = Tweens::CreateSequence();
    mySequence.Append(Tweens::MoveX(point->transform(), oldPos.x + reach, kHookSeconds))
        .Append(Tweens::MoveX(point->transform(), oldPos.x, kHookSeconds));
    mySequence.SetLink(*this).OnComplete([this] { HookBack(); });
  }
  // The hub carries the lock, so that it ends whatever happens to the creep.
  Master::WaitAndDo(kThrowLock, [self = Handle<Catcher>(this)] {
    if (Catcher* catcher = self.Get()) catcher->isAttack = false;
  });
}

// The hook is out of play once it is back: a hook at rest catches nothing.
void Catcher::HookBack() {
  if (BoxCollider2D* hook = colliderArrow.Get()) hook->SetEnabled(false);
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->state().SetAnimation(0, run, true);
  isStop = false;
}

void Catcher::DragBack(bool takeDame) {
  if (!isAttack) return;
  // Switched off before anything else, so that the hook catches nothing more on its way back.
  if (BoxCollider2D* hook = colliderArrow.Get()) hook->SetEnabled(false);
  if (takeDame) {
    if (AudioSource* source = fxSound.Get(); source && audioCatcher_Hit)
      source->PlayOneShot(audioCatcher_Hit);
    if (PlayerController* mecha = GameManagers::THIS ? GameManagers::THIS->player.Get() : nullptr)
      mecha->TakeDamage(dame);
  }
  // The sequence must end before the new tween starts, or it would go on moving the same point and
  // call HookBack at its own time.
  mySequence.Kill();
  if (GameObject* point = target.Get())
    Tweens::MoveX(point->transform(), oldPos.x, kDragSeconds).SetLink(*this).OnComplete([this] {
      HookBack();
    });
}

}  // namespace game

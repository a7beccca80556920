/*
 * Drives a rolling mine that either patrols or attacks. Each CheckPlayer picks Chase or Roll, and
 * both end in Move, which reads the contact flags left by the mover's previous step. When Chase
 * gets close enough it calls the virtual Explosion, which here starts the blast routine: wind-up,
 * growing circle, self-destruction. isExplosion stops all movement from then on and is not cleared
 * again in this class.
 */
#include "game/creeps/Wheel1.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CharacterMover2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/battle/mechas/PlayerController.hpp"

namespace game {

void Wheel1::OnAwake() {
  speed = data.MoveSpeed;
  controller = GetComponent<CharacterMover2D>();
  if (CharacterMover2D* mover = controller.Get()) mover->collisions.Reset();
  if (!skeletonAnimation) skeletonAnimation = GetComponent<SkeletonAnimation>();
  distanceAcction = 0.5f;
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->state().SetAnimation(0, run, true);
  // The flag starts out true, so the wheel stands by until this point.
  isExplosion = false;
}

void Wheel1::PlayOnce(const AudioClip& clip) {
  if (AudioSource* source = fxSound.Get(); source && clip) source->PlayOneShot(clip);
}

void Wheel1::CheckPlayer() {
  const PlayerController* mecha = LiveMecha();
  if (isExplosion || !mecha) return;
  const Vector2 at = transform().position();
  // The box is centred on the wheel and 6 wide, so it reaches 3 units to each side. The buffer
  // holds one entry, enough to tell whether a mecha is there.
  isCheckedPlayer = Physics2D::OverlapBox(at, boxSize, 0, bufferCollider, playerMask);
  if (isCheckedPlayer > 0 && mecha->transform().position().y <= at.y + kChaseHeight)
    Chase(*mecha);
  else
    Roll();
}

void Wheel1::Flip() {
  // The sign of speed and the mirrored skeleton must change together, or the wheel would roll
  // backwards.
  speed = -speed;
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetFlipX(!skeleton->flipX());
}

void Wheel1::Chase(const PlayerController& mecha) {
  const Vector2 target = mecha.transform().position();
  const Vector2 at = transform().position();
  // It turns only when speed points away from the mecha. Equal x counts as the mecha being on the
  // left.
  if ((target.x > at.x && speed < 0) || (target.x <= at.x && speed > 0)) Flip();
  Move();
  // The position is read again because Move has just changed it.
  if (!isWaitAttack && Vector2::Distance(target, transform().position()) < distanceAcction) Explosion();
}

void Wheel1::Roll() {
  if (isExplosion) return;
  // A wall on either side or no ground below turns the wheel round.
  if (const CharacterMover2D* mover = controller.Get();
      mover && (mover->collisions.left || mover->collisions.right || !mover->collisions.below))
    Flip();
  Move();
}

void Wheel1::Move() {
  CharacterMover2D* mover = controller.Get();
  if (!mover) return;
  if (mover->collisions.below) velocity.y = 0;
  if (mover->collisions.left || mover->collisions.right) velocity.x = 0;
  const float step = Time::fixedDeltaTime();
  velocity.x = speed * step;
  // The fall builds up while airborne: with a step of 0.02 it moves -0.02, then -0.04. On the
  // ground y restarts from 0, so the wheel still presses down by one step and keeps its ground
  // contact.
  velocity.y -= step;
  mover->Move(velocity);
}

void Wheel1::Explosion() {
  ie_Attack = StartRoutine(BlastRoutine());
}

Routine Wheel1::BlastRoutine() {
  isExplosion = true;
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->state().SetAnimation(0, attack, false);
  co_await Seconds(kWindUpSeconds);
  // The wheel can be killed during the wind-up, and then no blast may follow.
  if (isDead) co_return;
  Collider2D* blast = circle.Get();
  if (blast) blast->SetEnabled(true);
  PlayOnce(audioAttack);
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->state().SetAnimation(0, explosion, false);
  if (!blast) co_return;
  // The circle hurts for as long as it grows. It is switched off before the self-destruction
  // starts, so the dying wheel no longer harms by its blast.
  Tweens::Scale(blast->transform(), kBlastScale, kBlastSeconds).SetLink(*this).OnComplete([this] {
    if (Collider2D* done = circle.Get()) done->SetEnabled(false);
    StartRoutine(SelfDestruct());
  });
}

Routine Wheel1::SelfDestruct() {
  // Gone without loot or experience: the mecha did not kill it.
  if (BoxCollider2D* body = boxCollider.Get()) body->SetEnabled(false);
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->state().SetAnimation(0, die, false);
  co_await Seconds(kSelfDestructSeconds);
  // The wheel leaves the list before its root is destroyed, so the list does not keep an entry for
  // it.
  LeaveEnemyList();
  engine().Destroy(Root());
}

void Wheel1::Collison2DPlayer(Collider2D& other) {
  PlayerController* mecha = playerController.Get();
  if (!mecha) return;
  mecha->HitKnockBack(transform().position().x >= other.transform().position().x, kPushPower, 0);
  mecha->TakeDamage(dame);
}

}  // namespace game

/*
 * Keeps the shield on the side the mecha is on. OnStart picks the first side, and CheckPlayer then
 * compares the mecha's side with isRight on each step and, when they differ, locks itself, plays
 * the turn and moves the shield over.
 */
#include "game/creeps/ShieldBorg1.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

void ShieldBorg1::OnAwake() {
  if (!skeletonAnimation) skeletonAnimation = GetComponent<SkeletonAnimation>();
}

void ShieldBorg1::OnStart() {
  // It first guards the side the mecha comes from.
  const GameObject* spawn = engine().FindWithTag(ObjTag::spawn);
  // Without a spawn object the borg starts facing -x.
  isRight = spawn && transform().position().x < spawn->transform().position().x;
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get())
    skeleton->state().SetAnimation(0, isRight ? idleRight : idleLeft, true);
  PlaceShield();
}

void ShieldBorg1::PlaceShield() {
  if (GameObject* guard = shield.Get()) {
    const Vector2 at = guard->transform().localPosition();
    // Facing -x with the offset of 0.75 and no reach, the shield stands at x -0.75; its height is
    // kept.
    guard->transform().SetLocalPosition({Side() * (shieldOffset + ShieldReach()), at.y});
  }
}

void ShieldBorg1::PlayOnce(const AudioClip& clip) {
  if (AudioSource* source = fxSound.Get(); source && clip) source->PlayOneShot(clip);
}

void ShieldBorg1::CheckPlayer() {
  // Placed before the early returns, as a derived borg's reach can change while it is locked.
  PlaceShield();
  const PlayerController* mecha = LiveMecha();
  if (!findedPlayer || !isCanAttack || !mecha) return;
  const bool right = mecha->transform().position().x > transform().position().x;
  if (right == isRight) return;
  isCanAttack = false;
  isRight = right;
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    skeleton->state().SetAnimation(0, right ? leftToRight : rightToLeft, false);
    skeleton->state().AddAnimation(0, right ? idleRight : idleLeft, true, 0);
  }
  PlaceShield();
  Master::WaitAndDo(kTurnLockSeconds, [this] { isCanAttack = true; }, this);
}

}  // namespace game

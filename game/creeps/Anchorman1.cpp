/*
 * While the creep is on camera, CheckPlayer looks for the mecha in a box, turns to it and starts
 * Throw. Throw moves the aim bone and plays the attack animation, whose event reaches Release
 * through HandleEvent; there a pooled bomb gets its place, speed and damage. Two flags pace this:
 * isCanRotate is down during the animation, so the facing that Release reads is still the one the
 * throw began with, and isCanAttack stays down through the reload too.
 */
#include "game/creeps/Anchorman1.hpp"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/TrackEntry.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Physics2D.hpp"
#include "game/battle/BattlePool.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/creeps/AnchormanBullet.hpp"
#include "game/creeps/CreepRules.hpp"
#include "game/frame/Master.hpp"

namespace game {

namespace {
constexpr const char* kThrowEvent = "attack";

float Between(float a, float b) {
  // Sorted because the distribution needs its low end first, and the two ends can come in either
  // order.
  const auto [low, high] = std::minmax(a, b);
  return std::uniform_real_distribution<float>(low, high)(CreepRules::Random());
}
}  // namespace

void Anchorman1::OnAwake() {
  speed = data.MoveSpeed;
  if (!skeletonAnimation) skeletonAnimation = GetComponent<SkeletonAnimation>();
  SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (!skeleton) return;
  skeleton->state().SetAnimation(0, idle, true);
  bone = skeleton->FindBone(boneName);
  onEvent_ = skeleton->state().onEvent.Subscribe(
      *this, [this](TrackEntry& entry, const AnimationEvent& event) { HandleEvent(entry, event); });
}

void Anchorman1::CheckPlayer() {
  const PlayerController* mecha = playerController.Get();
  if (!invisibleCamera || !mecha || mecha->isDeath || isDead) return;
  const Vector2 at = transform().position();
  // With the creep at height 10 the centre is at 8, and the default box, 6 high, reaches from 5 to
  // 11.
  centerBox = {at.x, at.y - kBoxDrop};
  isCheckedPlayer = Physics2D::OverlapBox(centerBox, sizeBox, 0, result, playerMask);
  if (isCheckedPlayer == 0) return;
  SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (isCanRotate && skeleton) {
    const float mechaX = mecha->transform().position().x;
    if (at.x > mechaX && skeleton->flipX()) {
      skeleton->SetFlipX(false);
      direction = -1;
    } else if (at.x <= mechaX && !skeleton->flipX()) {
      skeleton->SetFlipX(true);
      direction = 1;
    }
    isMoveRight = direction > 0;
  }
  if (isCanAttack) ie_Attack = StartRoutine(Throw());
}

Routine Anchorman1::Throw() {
  isCanAttack = false;
  isCanRotate = false;
  SkeletonAnimation* skeleton = skeletonAnimation.Get();
  const PlayerController* mecha = playerController.Get();
  if (skeleton && bone && mecha) {
    const Vector2 at = transform().position();
    skeleton->skeleton().SetBonePosition(
        *bone, {Between(-at.x, -mecha->transform().position().x), Between(at.y + kAimLow, at.y + kAimHigh)});
  }
  if (skeleton) {
    skeleton->state().ClearTrack(0);
    const TrackEntryPtr entry = skeleton->state().SetAnimation(0, attack, false);
    co_await WaitForComplete(entry);
  }
  if ((skeleton = skeletonAnimation.Get())) skeleton->state().SetAnimation(0, idle, true);
  isCanRotate = true;
  // The reload starts only after the attack animation, so two throws lie at least the animation's
  // length plus ShootDelayTime apart.
  Master::WaitAndDo(
      data.ShootDelayTime, [this] { isCanAttack = true; }, this);
}

void Anchorman1::HandleEvent(TrackEntry&, const AnimationEvent& event) {
  if (event.name == kThrowEvent) Release();
}

Vector2 Anchorman1::ThrowVelocity(Vector2 creep, Vector2 mecha, float direction) {
  // For a mecha 3 across and 4 below, faced to the right, the sideways speed is 3 / 2 = 1.5. With
  // dy at 0 the division gives infinity, which the clamp cuts to 10; dx is tested first because 0
  // / 0 is not a number and the clamp could not mend it.
  const float dx = std::abs(mecha.x - creep.x);
  const float dy = std::abs(mecha.y - creep.y);
  // Straight below it drops without a sideways speed; level with it, at the fastest.
  const float vx = dx == 0 ? 0 : std::clamp(direction * dx / std::sqrt(dy), -kMaxThrowSpeed, kMaxThrowSpeed);
  return {vx, kThrowRise};
}

void Anchorman1::Release() {
  const PlayerController* mecha = playerController.Get();
  if (AudioSource* source = fxSound.Get(); source && audioAttack) source->PlayOneShot(audioAttack);
  GameObject* shot = BattlePool::Get(stringBulletTag);
  if (!shot) return;
  shot->transform().SetPosition(posShot ? posShot->transform().position() : transform().position());
  if (auto* bomb = shot->GetComponent<AnchormanBullet>()) {
    bomb->m_velocity = mecha ? ThrowVelocity(transform().position(), mecha->transform().position(), direction)
                             : Vector2{0, kThrowRise};
    bomb->damage = dame;
  }
  // Shown last: the bomb's OnEnable puts m_velocity on its body, so a value stored later would not
  // change this flight.
  shot->SetActive(true);
}

Enemy::Death Anchorman1::DeathStyle() const {
  Death style{false, kEffectScale, -1, die};
  style.dieTimeScale = kDieTimeScale;
  return style;
}

}  // namespace game

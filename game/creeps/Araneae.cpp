/*
 * Alternates between roaming and spitting a web, stepped by CheckPlayer. While isCanAttack is up,
 * the body bone follows the target and a circle looks for the mecha; a sighting pauses the path,
 * starts the warning animation and keeps the aim bone on the mecha. The animation's event then
 * calls ShootTypeEnemy, which fires and passes to IdleState. The end of that rest raises
 * isCanAttack and plays the path again.
 */
#include "game/creeps/Araneae.hpp"

#include <string>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/TrackEntry.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/tween/TweenPath.hpp"
#include "game/battle/BattlePool.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/creeps/CreepActions.hpp"
#include "game/creeps/AraneaeBullet.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

namespace {
constexpr const char* kShotEvent = "Attack";
int pathCount = 0;  // gives each spider's path an id of its own
}  // namespace

void Araneae::OnAwake() {
  if (!skeletonAnimation) skeletonAnimation = GetComponent<SkeletonAnimation>();
  if (TweenPath* path = dot.Get()) path->SetId(std::to_string(++pathCount));
  SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (!skeleton) return;
  bone = skeleton->FindBone(boneNameShoot);
  boneRoot = skeleton->FindBone(boneNameMove);
  skeleton->state().SetAnimation(0, moving, true);
  if (bone) oldPosRotate = bone->localPosition();
  onEvent_ = skeleton->state().onEvent.Subscribe(
      *this, [this](TrackEntry& entry, const AnimationEvent& event) { HandleEvent(entry, event); });
}

void Araneae::CheckPlayer() {
  if (isDead) return;
  SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (isCanAttack) {
    isCheckedPlayer = Physics2D::OverlapCircle(transform().position(), kSightRadius, result, playerMask);
    if (skeleton && boneRoot && target)
      skeleton->SetBoneWorldPosition(*boneRoot, target->transform().position());
    if (isCheckedPlayer > 0) currentState = State::Attack;
  }
  if (currentState != State::Attack) return;
  if (isCanAttack) {
    // Lowered so that this block runs once per sighting: later steps only go on aiming, where a
    // warning restarted at each step might never reach its event.
    isCanAttack = false;
    if (TweenPath* path = dot.Get()) path->Pause();
    if (skeleton) skeleton->state().SetAnimation(0, warning, false);
  }
  if (const PlayerController* mecha = playerController.Get(); mecha && skeleton && bone)
    skeleton->SetBoneWorldPosition(*bone, CreepActions::AimPoint(*mecha));
}

void Araneae::HandleEvent(TrackEntry&, const AnimationEvent& event) {
  if (event.name == kShotEvent) ShootTypeEnemy();
}

void Araneae::ShootTypeEnemy() {
  // Leaving Attack while isCanAttack is still down keeps CheckPlayer from looking or aiming during
  // the rest.
  currentState = State::Ilde;
  if (AudioSource* source = fxSound.Get(); source && audioAttack) source->PlayOneShot(audioAttack);
  const Vector2 from = posShot ? posShot->transform().position() : transform().position();
  const PlayerController* mecha = playerController.Get();
  GameObject* shot = mecha ? BattlePool::Get(ObjTag::bulletAraneae) : nullptr;
  if (shot) {
    // Unit length makes the web fly at kWebSpeed whatever the distance: an aim point 3 across and
    // 4 up gives (0.6, 0.8) and a velocity of (4.8, 6.4).
    const Vector2 unit = (CreepActions::AimPoint(*mecha) - from).Normalized();
    shot->transform().SetPosition(from);
    shot->SetActive(true);
    if (auto* web = shot->GetComponent<AraneaeBullet>()) {
      // A spider with 200 full health spits a web with 100, however hurt it is itself.
      web->health = kWebHealthShare * maxHealth;
      web->Shoot(kWebSpeed * unit);
    }
  }
  IdleState();
}

void Araneae::IdleState() {
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->state().SetAnimation(0, idle, true);
  // Undoes the aiming, which would otherwise leave the bone at the last aim point.
  if (bone) bone->SetLocalPosition(oldPosRotate);
  Master::WaitAndDo(
      kRestSeconds,
      [this] {
        if (TweenPath* path = dot.Get()) path->Play();
        if (SkeletonAnimation* skeleton = skeletonAnimation.Get())
          skeleton->state().SetAnimation(0, moving, true);
        isCanAttack = true;
      },
      this);
}

Enemy::Death Araneae::DeathStyle() const {
  Death style{false, kEffectScale, -1, ""};
  style.place = posShot;
  return style;
}

}  // namespace game

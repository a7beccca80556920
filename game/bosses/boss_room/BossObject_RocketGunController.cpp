/*
 * Cycles a rocket gun between a hiding point outside the room and a firing spot on its side.
 * Enabling it picks a spot and slides it in; the finished slide starts Fire, which launches one
 * missile, plays the reload and then calls Hidden or Leave. Hidden picks another spot and starts
 * the cycle again, while Leave switches the gun off and tells the room. sequence_ and routine_
 * hold the current slide and firing round, and idLaser must be set before the gun is enabled.
 */
#include "game/bosses/boss_room/BossObject_RocketGunController.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/bosses/BossRules.hpp"
#include "game/bosses/SoundBossManager.hpp"
#include "game/bosses/boss_room/BossObject_HomeMissileController.hpp"
#include "game/bosses/boss_room/BossObject_HomeMisillePool.hpp"
#include "game/bosses/boss_room/BossRoomController.hpp"

namespace game {

void BossObject_RocketGunController::Awake() {
  if (!skeletonAnimation) skeletonAnimation = GetComponent<SkeletonAnimation>();
  // A pool that is already assigned is kept; without a template name the gun gets no pool, and
  // Fire then plays its round without a missile.
  if (!missileTemplate.empty() && !m_BossObject_HomeMisillePool)
    m_BossObject_HomeMisillePool =
        &Varkon::BossObject_HomeMisillePool::GetObjectPool(missileTemplate, kMissilePoolCount);
}

void BossObject_RocketGunController::OnEnable() {
  // ComeIn slides to positionStand from wherever the gun is, so the spot has to be taken first.
  TakeSpot();
  ComeIn();
}

void BossObject_RocketGunController::OnDisable() {
  sequence_.Kill();
}

void BossObject_RocketGunController::TakeSpot() {
  const auto& c = arrayPointAppears;
  float turn = 0;
  // Starts from the stored scale, not the current one, so the flip for the ceiling doesn't undo
  // itself on the next spot.
  Vector2 scale = vector3Scale;
  switch (idLaser) {
    case AreaBorn::Above:
      // Corners run top right, top left, bottom left, bottom right. With the upper ones at x 6 and
      // -6, the margin of 2 gives a spot between -4 and 4.
      positionStand = {BossRules::Uniform(c[1].x + kSideMargin, c[0].x - kSideMargin), c[1].y};
      scale.y = -scale.y;  // hangs from the ceiling
      positionHide = positionStand + Vector2{0, kHideDistance};
      break;
    case AreaBorn::Behind:
      positionStand = {BossRules::Uniform(c[2].x + kSideMargin, c[3].x - kSideMargin), c[2].y};
      positionHide = positionStand - Vector2{0, kHideDistance};
      break;
    case AreaBorn::Left:
      positionStand = {c[2].x, BossRules::Uniform(c[2].y + kWallMargin, c[1].y - kWallMargin)};
      turn = -90;
      positionHide = positionStand - Vector2{kHideDistance, 0};
      break;
    case AreaBorn::Right:
      positionStand = {c[3].x, BossRules::Uniform(c[3].y + kWallMargin, c[0].y - kWallMargin)};
      turn = 90;
      positionHide = positionStand + Vector2{kHideDistance, 0};
      break;
  }
  transform().SetLocalRotation(turn);
  transform().SetLocalScale(scale);
  transform().SetPosition(positionHide);
}

void BossObject_RocketGunController::ComeIn() {
  sequence_.Kill();
  sequence_ = BossRoomParts::MoveLinear(transform(), positionStand, kComeInSeconds);
  sequence_.OnComplete([this] {
    if (routine_) StopRoutine(routine_);
    routine_ = StartRoutine(Fire());
  });
}

Routine BossObject_RocketGunController::Fire() {
  co_await Seconds(kAimSeconds);
  objectInfor.timeAttack -= kAimSeconds;
  SoundBossManager::Play(ac_miss);
  BossObject_HomeMissileController* missile = nullptr;
  Rigidbody2D* body = nullptr;
  if (m_BossObject_HomeMisillePool) {
    const GameObject* muzzle = positionFire.Get();
    Varkon::BossObject_HomeMisilleObject* record =
        m_BossObject_HomeMisillePool->Pop(muzzle ? muzzle->transform().position() : transform().position());
    missile = record->controller.Get();
    body = record->rigidbody2D.Get();
    if (missile) missile->SetAnimation_Idle();
    // No gravity yet: the missile flies straight until the launch animation is over.
    if (body) body->SetGravityScale(0);
    // Nose first into the room: the nose is the missile's -x.
    static constexpr float kTurns[4] = {90, 180, -90, 0};
    // A turn of 90 points a nose at -x straight down, 180 points it to +x and -90 straight up.
    if (record->transform) record->transform->SetRotation(kTurns[static_cast<int>(idLaser)]);
    const Vector2 up = transform().up();
    // A turn of -90 or 90 makes up point into the room from the left or right wall. The ceiling
    // gun is flipped by scale with no turn, so its up is reversed here.
    if (body) body->SetVelocity((idLaser == AreaBorn::Above ? up * -1.0f : up) * (missile ? missile->speed : 5));
  }
  SkeletonAnimation* skeleton = skeletonAnimation.Get();
  currentStatus = Status::Attack;
  if (skeleton) {
    skeleton->ClearState();
    const Until launched = WaitForComplete(skeleton->state().SetAnimation(0, animAtk, false));
    co_await launched;
  }
  // Charges a fixed time for the launch, whatever the animation's real length; the reload below
  // does the same.
  objectInfor.timeAttack -= kLaunchSeconds;
  // A missile that has already met something stays as it is.
  if (missile && missile->isActiveAndEnabled() && !missile->exploding()) {
    missile->boolAttack = true;
    if (body) body->SetGravityScale(1);
  }
  currentStatus = Status::Reload;
  if (skeleton) {
    skeleton->ClearState();
    const Until reloaded = WaitForComplete(skeleton->state().SetAnimation(0, animReload, false));
    co_await reloaded;
  }
  objectInfor.timeAttack -= kReloadSeconds;
  currentStatus = Status::Idle;
  if (skeleton) skeleton->state().SetAnimation(0, animIdle, false);
  co_await Seconds(timeFire);
  // With timeFire at 3 a round costs 1 + 0.4 + 0.3 + 3 = 4.7 seconds, so 9.4 seconds allow two
  // shots. The slides in and out are not charged.
  objectInfor.timeAttack -= timeFire;
  // A gun whose time is used up to rounding has none left.
  if (autoLoop || objectInfor.timeAttack > kTimeEpsilon)
    Hidden();
  else
    Leave();
}

void BossObject_RocketGunController::Hidden() {
  sequence_ = BossRoomParts::MoveLinear(transform(), positionHide, kHideSeconds);
  sequence_.OnComplete([this] {
    // Done at the hiding point, so the jump to the new spot happens outside the room.
    TakeSpot();
    if (routine_) StopRoutine(routine_);
    routine_ = {};
    ComeIn();
  });
}

void BossObject_RocketGunController::Leave() {
  sequence_ = BossRoomParts::MoveLinear(transform(), positionHide, kHideSeconds);
  sequence_.OnComplete([this] {
    gameObject().SetActive(false);
    if (BossRoomController* room = BossRoomController::THIS.Get()) room->BornNewTurn(1);
  });
}

}  // namespace game

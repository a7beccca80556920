/*
 * Runs the eye as a chain of routines: it appears, aims, fires, then teleports and goes round
 * again, or leaves or dies. Three handles keep this in order: action_ holds the appearing,
 * teleport, leaving or death routine, where a new one replaces the last, attack_ holds the aim and
 * burst, and flicker_ the pulsing of the beam. StopShooting leads from attacking to teleporting,
 * both at the end of a burst and after a hit that does not kill, and Teleport then decides how to
 * go on. The routines draw down objectInfor.timeAttack, while health belongs to the room.
 */
#include "game/bosses/boss_room/BossObject_GodEyesController.hpp"

#include <cmath>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/HurtFlashEffect.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/bosses/BossHit.hpp"
#include "game/bosses/BossRules.hpp"
#include "game/bosses/SoundBossManager.hpp"
#include "game/bosses/boss_room/BossObject_LaserHurt.hpp"
#include "game/bosses/boss_room/BossRoomController.hpp"

namespace game {

namespace {
// The angle whose up axis points along `direction`.
float UpAngle(Vector2 direction) {
  // Zero is straight up and angles grow counterclockwise: (1, 0) gives -90 and (-1, 0) gives 90.
  return std::atan2(-direction.x, direction.y) * Mathf::Rad2Deg;
}
float LerpAngle(float from, float to, float t) {
  float delta = std::fmod(to - from, 360.0f);
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  return from + delta * t;
}
}  // namespace

const HitRuleTable& BossObject_GodEyesController::HitTable() {
  static const HitRuleTable table = BossHit::Weighted(8, 6, 3, 4);
  return table;
}

void BossObject_GodEyesController::OnEnable() {
  BossRoomController* room = BossRoomController::THIS.Get();
  if (room) room->godEyesController = this;
  transform().SetPosition(postionStart);
  if (const PlayerController* mecha = BossRoomParts::Mecha()) target = mecha->transform().position();
  isDamage = false;
  currentState = State::None;
  isTeleport = false;
  isAttack = false;
  if (!bossObject_LaserHurt)
    if (Renderer* beam = spriteRendererLaserChil.Get()) bossObject_LaserHurt = beam->GetComponent<BossObject_LaserHurt>();
  if (BossObject_LaserHurt* hurt = bossObject_LaserHurt.Get(); hurt && room && room->bossRoomData)
    hurt->damagePerSecond =
        BossRoomParts::DamageAtLevel(room->bossRoomData->bossObject_GodEyes.listDamageLevels, "eye beam damage");
  if (GameObject* impact = effectImpackLaser.Get()) impact->SetActive(false);
  SetBeamSize(0);
  // Handles from an earlier activation are dropped here, so StartAction has nothing old to stop.
  action_ = attack_ = flicker_ = {};
  StartAction(AppearRoutine());
}

// The room may point to another eye by now, so the link is cleared only while it is still this
// one.
void BossObject_GodEyesController::OnDisable() {
  if (BossRoomController* room = BossRoomController::THIS.Get(); room && room->godEyesController.Get() == this)
    room->godEyesController = nullptr;
}

// With autoLoop only the room's health counts; otherwise the room decides whether the phase goes
// on. Without a room nothing runs.
bool BossObject_GodEyesController::PhaseRuns() const {
  const BossRoomController* room = BossRoomController::THIS.Get();
  if (!room) return false;
  return autoLoop ? room->hpCurrent > 0 : room->CheckContinuneBorn();
}

// One action runs at a time. Teleport and Leave call this from inside the action being replaced,
// so they return straight after it.
void BossObject_GodEyesController::StartAction(Routine routine) {
  if (action_) StopRoutine(action_);
  action_ = StartRoutine(std::move(routine));
}

void BossObject_GodEyesController::ClearSkeleton() {
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->ClearState();
}

// Without a skeleton the wait is already over, so the routines that await it move on instead of
// hanging.
Until BossObject_GodEyesController::PlayOnce(const std::string& name) {
  SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (!skeleton) return Until{[] { return true; }};
  return WaitForComplete(skeleton->state().SetAnimation(0, name, false));
}

// Appended tweens run one after the other: the ring takes the first second and the sight the next.
void BossObject_GodEyesController::FadeRing(float alpha) {
  Renderer* ring = sprSafeCircle.Get();
  Renderer* sight = sprMeasure.Get();
  Sequence fades = Tweens::CreateSequence();
  if (ring) fades.Append(Tweens::Fade(*ring, alpha, kFadeSeconds));
  if (sight) fades.Append(Tweens::Fade(*sight, alpha, kFadeSeconds));
  fades.SetTarget(gameObject());
}

// ---- appearing and facing ----

Routine BossObject_GodEyesController::AppearRoutine() {
  transform().SetPosition(postionStart);
  FadeRing(1);
  BossRoomParts::StartLoop(audioSource_GE.Get(), ac_WM_Idle);
  ClearSkeleton();
  const Until shown = PlayOnce(animAppear);
  co_await shown;
  objectInfor.timeAttack -= kAppearCost;
  isDamage = true;
  StartAttack();
}

void BossObject_GodEyesController::FixedUpdate() {
  // During a burst the target and the facing stay frozen, so the mecha can step out of the beam's
  // line.
  if (isAttack || BossRoomParts::MechaDead()) return;
  target = BossRoomParts::Mecha()->transform().position();
  isFacingRight = target.x >= transform().position().x;
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetFlipX(!isFacingRight);
}

// ---- the beam ----

void BossObject_GodEyesController::StartAttack() {
  if (attack_) StopRoutine(attack_);
  if (flicker_) StopRoutine(flicker_);
  flicker_ = {};
  attack_ = StartRoutine(AttackRoutine());
}

// Aims for about two seconds, then fires a burst along the direction reached. The aiming time is
// not charged to timeAttack; only the burst is.
Routine BossObject_GodEyesController::AttackRoutine() {
  isDamage = true;
  if (currentState != State::Idle) {
    currentState = State::Idle;
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->state().SetAnimation(0, animIdle, true);
  }
  GameObject* pivot = objFollowTarget.Get();
  GameObject* helper = vectorDirection.Get();
  // Each pass takes two steps off the countdown, one for the fixed step and one for the frame:
  // 1.98 falls by 0.04 a pass, so aiming lasts about 50 passes.
  float countdown = kAimSeconds - kStep;
  while (true) {
    co_await NextFixedStep();
    countdown -= kStep;
    if (pivot) {
      const Vector2 from = pivot->transform().position();
      const float aim = UpAngle(target - from);
      if (helper) helper->transform().SetRotation(aim);
      // The pivot covers a tenth of the remaining angle each pass, so it trails a moving mecha: 90
      // degrees off, it turns 9, then 8.1.
      pivot->transform().SetRotation(LerpAngle(pivot->transform().rotation(), aim, kAimFollow));
      hit = Physics2D::Raycast(from, pivot->transform().up(), kRay, layerMask);
    }
    co_await NextFrame();
    if (countdown <= 0) break;
    countdown -= kStep;
  }

  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    skeleton->ClearState();
    skeleton->state().SetAnimation(0, animIdle, true);
    // The attack loops on track 1 over the idle loop on track 0.
    skeleton->state().SetAnimation(1, animAttack, true);
  }
  currentState = State::Attack;
  isAttack = true;
  CastBeam();
  if (Renderer* sight = sprMeasure.Get()) Tweens::Fade(*sight, 0, kSightOut);
  // The pivot no longer turns once the aim loop ends, so beam and glow keep this one angle for the
  // whole burst.
  const float turn = pivot ? pivot->transform().rotation() : 0;
  if (Renderer* beam = spriteRendererLaserChil.Get()) beam->transform().SetRotation(turn);
  if (Renderer* glow = spriteRendererLaserChil_Effect.Get()) glow->transform().SetRotation(turn);
  // 0.5 seconds at 0.04 a pass makes 13 passes, which take 0.52 from timeAttack. The burst ends
  // early if the phase does.
  float burst = kBurstSeconds;
  while (burst > 0 && PhaseRuns()) {
    burst -= kStep;
    objectInfor.timeAttack -= kStep;
    co_await NextFixedStep();
    CastBeam();
    burst -= kStep;
    objectInfor.timeAttack -= kStep;
    co_await NextFrame();
  }
  StopShooting();
}

void BossObject_GodEyesController::SetBeamSize(float length) {
  // Each cast sets the length only: the widths are the flicker's, and a beam that was off starts
  // wide with a narrow glow.
  auto Width = [length](const Renderer& sprite, float first) {
    return length <= 0 ? 0 : sprite.size.x > 0 ? sprite.size.x : first;
  };
  if (Renderer* beam = spriteRendererLaserChil.Get()) {
    beam->size = {Width(*beam, kWide), length};
    beam->offset = {0, length / 2};
  }
  if (Renderer* glow = spriteRendererLaserChil_Effect.Get()) {
    glow->size = {Width(*glow, kNarrow), length};
    glow->offset = {0, length / 2};
  }
  // Half the length as offset makes the box start at the beam's origin: length 7 spans 0 to 7
  // around 3.5. At length 0 the box is disabled, so a beam that is off touches nothing.
  if (BoxCollider2D* box = boxCollider2D_LaserChil.Get()) {
    box->SetSize({length > 0 ? kBeamWidth : 0, length});
    box->SetOffset({0, length / 2});
    box->SetEnabled(length > 0);
  }
}

// Measures the beam afresh on every call, since what it strikes may move during the burst. A ray
// that strikes nothing within kRay leaves the beam as the last cast set it.
void BossObject_GodEyesController::CastBeam() {
  Renderer* beam = spriteRendererLaserChil.Get();
  const GameObject* pivot = objFollowTarget.Get();
  if (!beam || !pivot) return;
  const Vector2 origin = beam->transform().position();
  hit = Physics2D::Raycast(origin, pivot->transform().up(), kRay, layerMask);
  if (!hit) return;
  SoundBossManager::Play(ac_Laser);
  // A hit 4 units away gives a length of 4 * 1.7 + 0.2 = 7.
  SetBeamSize(Vector2::Distance(hit.point, origin) * kBeamScale + kBeamExtra);
  // Casts repeat throughout the burst but only the first starts the flicker; the handle must be
  // emptied between bursts for the next one to pulse.
  if (!flicker_) flicker_ = StartRoutine(Flicker());
  GameObject* impact = effectImpackLaser.Get();
  if (!impact) return;
  impact->transform().SetPosition(hit.point);
  // The impact follows the hit point on each cast, but its angle is chosen only when it appears: 0
  // on the floor, 90 right of the room's middle, -90 left of it.
  if (!impact->activeSelf()) {
    const BossRoomController* room = BossRoomController::THIS.Get();
    const float middle = room ? room->originX : 0;
    impact->transform().SetRotation(hit.point.y <= minY_EffectImpack ? 0 : (hit.point.x > middle ? 90 : -90));
    impact->SetActive(true);
  }
}

// Beam and glow swap widths, one wide while the other is narrow. Only size.x is written, so the
// length set by the casts stays.
Routine BossObject_GodEyesController::Flicker() {
  while (true) {
    co_await NextFixedStep();
    if (Renderer* beam = spriteRendererLaserChil.Get()) beam->size.x = kWide;
    if (Renderer* glow = spriteRendererLaserChil_Effect.Get()) glow->size.x = kNarrow;
    co_await NextFixedStep();
    if (Renderer* beam = spriteRendererLaserChil.Get()) beam->size.x = kNarrow;
    if (Renderer* glow = spriteRendererLaserChil_Effect.Get()) glow->size.x = kWide;
    co_await NextFrame();
  }
}

void BossObject_GodEyesController::StopAttackRoutines() {
  if (attack_) StopRoutine(attack_);
  if (flicker_) StopRoutine(flicker_);
  attack_ = flicker_ = {};
}

// Ends aiming or firing at any point and goes on to Teleport. isTeleport makes HitDame ignore hits
// from here until the eye has come out again.
void BossObject_GodEyesController::StopShooting() {
  isAttack = false;
  isTeleport = true;
  // The flicker has to stop before the beam is sized to zero, or it would write a width back into
  // it.
  StopAttackRoutines();
  if (BossObject_LaserHurt* hurt = bossObject_LaserHurt.Get()) hurt->StopAttack();
  SetBeamSize(0);
  if (Renderer* beam = spriteRendererLaserChil.Get()) beam->transform().SetLocalRotation(0);
  if (Renderer* glow = spriteRendererLaserChil_Effect.Get()) glow->transform().SetLocalScale({1, 1});
  if (GameObject* impact = effectImpackLaser.Get()) impact->SetActive(false);
  StartAction(Teleport());
}

// ---- teleport, leaving and death ----

Routine BossObject_GodEyesController::Teleport() {
  BossRoomController* room = BossRoomController::THIS.Get();
  // Health may have run out while the eye was firing, so this is settled before a new place is
  // chosen. With autoLoop the eye goes on until the health is gone; otherwise it also leaves when
  // the phase ends or less than 1.5 seconds of attack time remain.
  const bool dead = !room || room->hpCurrent <= 0;
  if (autoLoop) {
    if (dead) {
      if (room) room->BossDied();
      StopAttackRoutines();
      StartAction(Death());
      co_return;
    }
  } else if (!PhaseRuns() || objectInfor.timeAttack < kLeaveBelow) {
    if (dead) {
      StopAttackRoutines();
      StartAction(Death());
    } else {
      StartAction(Leave());
    }
    co_return;
  }
  const Vector2 spot{BossRules::Uniform(minX, maxX), BossRules::Uniform(minY, maxY)};
  const Until gone = Vanish();
  co_await gone;
  // A full round costs 0.52 for the burst, 0.7 here and 0.8 for appearing. Starting with 5, the
  // eye has 3.68 after its first burst, 1.66 after its second and -0.36 after its third, and then
  // leaves.
  objectInfor.timeAttack -= kTeleportCost;
  transform().SetPosition(spot);
  // Leaving the Idle state makes AttackRoutine start the idle animation again.
  currentState = State::Appear;
  FadeRing(1);
  ClearSkeleton();
  BossRoomParts::StartLoop(audioSource_GE.Get(), ac_WM_Idle);
  const Until shown = PlayOnce(animAppear);
  co_await shown;
  objectInfor.timeAttack -= kAppearCost;
  isTeleport = false;
  if (!autoLoop) {
    StartAttack();
    co_return;
  }
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->state().SetAnimation(0, animIdle, true);
  if (PhaseRuns()) StartAttack();
}

Until BossObject_GodEyesController::Vanish() {
  isDamage = false;
  currentState = State::Disappear;
  FadeRing(0);
  ClearSkeleton();
  BossRoomParts::StopLoop(audioSource_GE.Get());
  return PlayOnce(animDisapear);
}

Routine BossObject_GodEyesController::Leave() {
  const Until gone = Vanish();
  co_await gone;
  // A hit that emptied the room while the eye was already leaving must still end the fight.
  if (BossRoomController* room = BossRoomController::THIS.Get(); room && room->hpCurrent <= 0) {
    room->BossDied();
    StartAction(Death());
    co_return;
  }
  // The eye goes off before the next turn is asked for; if that turn switched this same eye on,
  // the reverse order would turn it straight off again.
  transform().SetPosition(postionStart);
  gameObject().SetActive(false);
  if (BossRoomController* room = BossRoomController::THIS.Get()) room->BornNewTurn(1);
  isTeleport = false;
}

// The effect and the experience come at once, while the eye itself stays until its own animation
// ends. Without a room the experience is worked out for level 0.
Routine BossObject_GodEyesController::Death() {
  isDamage = false;
  currentState = State::Dead;
  ClearSkeleton();
  BossRoomParts::StopLoop(audioSource_GE.Get());
  SoundBossManager::Play(ac_Dead);
  if (SkeletonAnimation* effect = skeletonDeadFx.Get()) {
    effect->transform().SetPosition(transform().position());
    BossRules::PlayDeathEffect(*effect, *this, onDeadFx_);
  }
  const BossRoomController* room = BossRoomController::THIS.Get();
  const Until dead = PlayOnce(animDead);
  if (GameManagers* battle = GameManagers::THIS)
    battle->DestroyEnemyGetExp(
        BossRules::DeathExperience(BossRoomController::kBossIndex, room ? room->bossRoomInfor.level : 0));
  co_await dead;
  gameObject().SetActive(false);
}

// ---- hits ----

void BossObject_GodEyesController::OnTriggerEnter2D(Collider2D& other) {
  if (currentState == State::Dead) return;
  BossHit::OnContact(*this, other, HitTable());
}

void BossObject_GodEyesController::HitDame(float multiplier) {
  if (isTeleport) return;
  // Intake works out the damage and hands it to HurtBoss through this function, which answers
  // whether the eye is now dead.
  BossHit::Intake(multiplier, transform().position(), [this](float d) {
    HurtBoss(d);
    return currentState == State::Dead;
  });
}

// The kill test applies only below a quarter of full health. With 1000 at full and 200 left, a hit
// of 250 kills, while one of 200 only drives the eye off, as the damage must exceed what is left.
void BossObject_GodEyesController::HurtBoss(float d) {
  BossRoomController* room = BossRoomController::THIS.Get();
  if (!room) return;
  if (room->hpCurrent < kKillShare * room->hpRoot) {
    if (d > room->hpCurrent) {
      isDamage = false;
      room->BossDied();
      StopAttackRoutines();
      StartAction(Death());
    } else {
      GetHit();
    }
    room->SetShowHP(d);
    return;
  }
  room->SetShowHP(d);
  GetHit();
}

void BossObject_GodEyesController::GetHit() {
  if (HurtFlashEffect* flash = hurtFlash.Get()) flash->Flash();
  StopShooting();
}

}  // namespace game

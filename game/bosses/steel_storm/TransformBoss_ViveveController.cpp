/*
 * Drives the flying form as a state machine of flags, tweens and routines. Update patrols and
 * counts down while no attack flag is set, then starts a volley or a skill; isAction holds it
 * still during the moves back to the hover point. A skill passes control from tween callback to
 * routine and must clear its flags at its end, or the patrol would not resume. Facing, skeleton
 * and the mecha's death are shared with the Duvi controller, and the platforms are hidden for a
 * skill and shown after it.
 */
#include "game/bosses/steel_storm/TransformBoss_ViveveController.hpp"

#include <cmath>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/HurtFlashEffect.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/bosses/BossHit.hpp"
#include "game/bosses/BossRules.hpp"
#include "game/bosses/SoundBossManager.hpp"
#include "game/bosses/steel_storm/TransformBossController.hpp"
#include "game/bosses/steel_storm/TransformBoss_DuviController.hpp"
#include "game/bosses/steel_storm/TransformBoss_PlatformController.hpp"
#include "game/bosses/steel_storm/TransformBoss_SpearPool.hpp"
#include "game/creeps/CreepRules.hpp"
#include "game/tutorial/TutCampaign.hpp"

namespace game {

namespace {
constexpr float kDegrees = 57.29578f;

// Looked up at each use, since the battle or its mecha may be gone; callers must handle null.
PlayerController* Mecha() {
  return GameManagers::THIS ? GameManagers::THIS->player.Get() : nullptr;
}
}  // namespace

const HitRuleTable& TransformBoss_ViveveController::HitTable() {
  static const HitRuleTable table = BossHit::Weighted(2, 5, 2.5f, 4);
  return table;
}

void TransformBoss_ViveveController::Awake() {
  // With no template there is no pool, and Volley then plays its roar, animation and sounds
  // without launching spears.
  if (!spearTemplate.empty())
    m_TransformBoss_SpearPool = &TransformBoss_SpearPool::GetObjectPool(spearTemplate, kSpearPoolCount);
  if (auto* skeleton = GetComponent<SkeletonAnimation>())
    onBodyEvent_ = skeleton->state().onEvent.Subscribe(
        gameObject(), [this](TrackEntry&, const AnimationEvent& event) { OnBodyEvent(event); });
}

void TransformBoss_ViveveController::OnEnable() {
  isAttackSkill_1 = isActionAttackSkill_1 = isEffectSkill_1 = isDie = isAttackSkill_2 = isAttackNormal =
      isAction = isAttackSkill = false;
  skillCountdown_ = timeSkill;
  volleyCountdown_ = timeNomalAttack;
  if (auto* body = GetComponent<Rigidbody2D>()) {
    // Tweens and direct position changes move this form, so gravity and leftover velocity must not
    // add to them.
    body->SetGravityScale(0);
    body->SetVelocity({});
  }
  if (auto* box = GetComponent<BoxCollider2D>()) box->SetTrigger(true);
  const TransformBossController* boss = TransformBossController::THIS.Get();
  const TransformBoss* data = boss ? boss->transformBossData : nullptr;
  const int level = boss ? boss->level() : 0;
  if (BossRules::TutorialStage() == BossRules::kTutorialFirstFight)
    hpCur = hpRoot = kTutorialHealth;
  else
    hpCur = hpRoot = data ? BossRules::AtLevel(data->hpBossViveve, level, "flying form health") : 0;
  damageSkill_1 = data ? BossRules::AtLevel(data->deadlyStrike, level, "Deadly Strike damage") : 0;
  damageSkill_2 = data ? BossRules::AtLevel(data->FeatherStorm, level, "feather damage") : 0;
  if (boss) transformBoss_PlatformController = boss->transformBoss_PlatformController;
  Appear();
}

void TransformBoss_ViveveController::OnDisable() {
  if (skill_) StopRoutine(skill_);
  if (volley_) StopRoutine(volley_);
}

// True once the boss or the mecha is dead. Update, hits and the steps between skill stages test
// it, so neither side goes on fighting after the end.
bool TransformBoss_ViveveController::Resting() const {
  const TransformBoss_DuviController* duvi = duviController.Get();
  return isDie || (duvi && duvi->isPlayerDead);
}

// ---- facing and moves ----

bool TransformBoss_ViveveController::FacingRight() const {
  const TransformBoss_DuviController* duvi = duviController.Get();
  return duvi && duvi->isFacingRight;
}

// Flips the shared facing flag first, because the skeleton's flip and the choice of feather
// station both follow from its new value. The emitter takes the station's position and rotation,
// so feathers leave from the side now faced.
void TransformBoss_ViveveController::Turn() {
  TransformBoss_DuviController* duvi = duviController.Get();
  if (!duvi) return;
  duvi->isFacingRight = !duvi->isFacingRight;
  if (SkeletonAnimation* skeleton = duvi->skeletonAnimation.Get()) skeleton->SetFlipX(duvi->isFacingRight);
  const GameObject* station = (duvi->isFacingRight ? transformRight : transformLeft).Get();
  if (ParticleSystem* feathers = objParticleFeather.Get(); feathers && station) {
    feathers->transform().SetPosition(station->transform().position());
    feathers->transform().SetRotation(station->transform().rotation());
  }
}

// Turns only if facing away from x. Equal positions count as x being on the right: at 4 with x =
// 4, a form facing left turns and one facing right stays.
void TransformBoss_ViveveController::FaceX(float x) {
  const float own = transform().position().x;
  if ((FacingRight() && own > x) || (!FacingRight() && own <= x)) Turn();
}

void TransformBoss_ViveveController::PlayLoop(const std::string& name) {
  if (TransformBoss_DuviController* duvi = duviController.Get())
    if (SkeletonAnimation* skeleton = duvi->skeletonAnimation.Get())
      skeleton->state().SetAnimation(0, name, true);
}

// Flies to the hover point and ends by clearing isAction, which lets Update run again. It serves
// both the entrance and the way back from a sweep that found no mecha.
void TransformBoss_ViveveController::Appear() {
  FaceX(vector3Appear.x);
  Tweens::Move(transform(), vector3Appear, kMoveSeconds).SetEase(Ease::Linear).OnComplete([this] {
    isAction = false;
    ShowPlatforms();
  });
}

void TransformBoss_ViveveController::ShowPlatforms() {
  if (TransformBoss_PlatformController* platforms = transformBoss_PlatformController.Get())
    platforms->gameObject().SetActive(true);
}

// One skill routine runs at a time: starting the next stage, or Death, stops the one before it.
void TransformBoss_ViveveController::StartSkillRoutine(Routine routine) {
  if (skill_) StopRoutine(skill_);
  skill_ = StartRoutine(std::move(routine));
}

// ---- each frame ----

void TransformBoss_ViveveController::Update() {
  if (isAction || Resting()) return;
  // Both countdowns stand still during attacks and skills, so they measure patrol time. While a
  // tween carries a skill to its place, isAttackSkill alone is set and neither branch runs.
  if (!isAttackSkill_2 && !isAttackNormal && !isAttackSkill_1 && !isAttackSkill) {
    const float dt = Time::deltaTime();
    skillCountdown_ -= dt;
    volleyCountdown_ -= dt;
    Patrol();
    // The skill is tested first. If both countdowns run out in one frame, the volley's stays at or
    // below zero and the volley starts in the first patrol frame after the skill.
    if (skillCountdown_ <= 0) {
      isAttackSkill = true;
      skillCountdown_ = timeSkill;
      StartSkill();
      return;
    }
    if (volleyCountdown_ <= 0) {
      isAttackNormal = true;
      volleyCountdown_ = timeNomalAttack;
      if (volley_) StopRoutine(volley_);
      volley_ = StartRoutine(Volley());
    }
  } else if (isAttackSkill_1) {
    SweepStep();
  }
}

void TransformBoss_ViveveController::Patrol() {
  Vector2 at = transform().position();
  at.x += (FacingRight() ? 1.0f : -1.0f) * Time::deltaTime() * speed;
  transform().SetPosition(at);
  // A turn needs the form to be past the bound and still heading outward. With the bound at 10,
  // reaching 10.2 turns it left; at 10.1 in the next frame it is still outside but does not turn
  // again.
  if ((at.x <= vector3TransformLeft.x && !FacingRight()) ||
      (at.x >= vector3TransformRight.x && FacingRight()))
    Turn();
}

// ---- spears ----

Routine TransformBoss_ViveveController::Volley() {
  PlayerController* mecha = Mecha();
  TransformBoss_DuviController* duvi = duviController.Get();
  SkeletonAnimation* skeleton = duvi ? duvi->skeletonAnimation.Get() : nullptr;
  if (mecha && duvi && skeleton) {
    const Vector2 target = mecha->transform().position();
    FaceX(target.x);
    skeleton->ClearState();
    SoundBossManager::Play(duvi->roarAudio);
    skeleton->state().SetAnimation(0, duvi->animSkill_2, false);
    // One aim point serves the whole volley: the mecha's x when the volley began, at a height up
    // to 1.5 above it. A mecha that moves on is not followed.
    const Vector2 aim{target.x, BossRules::Uniform(target.y, target.y + kAimAbove)};
    for (int i = 0; i < kSpearsPerVolley && !Resting(); ++i) {
      const GameObject* muzzle = positionShoot.Get();
      const Vector2 mouth = muzzle ? muzzle->transform().position() : transform().position();
      // The random start shifts only the angle, as the spear itself is popped at the mouth. The
      // three spears thus leave one point in slightly different directions.
      const Vector2 start{mouth.x, BossRules::Uniform(mouth.y - kMuzzleSpread, mouth.y + kMuzzleSpread)};
      if (m_TransformBoss_SpearPool) {
        TransformBoss_SpearObject* spear = m_TransformBoss_SpearPool->Pop(mouth);
        const Vector2 up = (aim - start).Normalized();
        // Rotation 0 stands for flying straight up, hence the 90 taken off. From (0, 10) to (6, 2)
        // the direction is (0.6, -0.8), the angle about -53, the rotation about -143 and the
        // velocity (19.2, -25.6).
        if (spear->transform) spear->transform->SetRotation(std::atan2(up.y, up.x) * kDegrees - 90);
        if (Rigidbody2D* body = spear->rigidbody2D.Get()) body->SetVelocity(up * kSpearSpeed);
      }
      SoundBossManager::Play(featherAudio);
      // The wait also follows the last spear, so a full volley holds the patrol for 3 * 0.25 =
      // 0.75 seconds.
      co_await Seconds(kSpearSpacing);
    }
  }
  // Cleared even when no spear could be thrown, since Update would otherwise stay out of its
  // patrol branch.
  isAttackNormal = false;
  if (skeleton && !Resting()) {
    skeleton->ClearState();
    PlayLoop(duvi->animIdle_Inair);
  }
}

// ---- skills ----

void TransformBoss_ViveveController::StartSkill() {
  if (TransformBoss_PlatformController* platforms = transformBoss_PlatformController.Get())
    platforms->DisablePlatform();
  const TransformBoss_DuviController* duvi = duviController.Get();
  if (!duvi) return;
  // The first choice is even, as 50 to 99 of the draws 0 to 99 give feathers. After that the last
  // skill decides: animSkill_1 leads to feathers, anything else to the strike. OnEnable does not
  // reset animSkillOld, so the alternation carries over.
  const bool feathers =
      animSkillOld.empty() ? CreepRules::Uniform(0, 99) >= 50 : animSkillOld == duvi->animSkill_1;
  animSkillOld = feathers ? duvi->animSkill_2 : duvi->animSkill_1;
  if (feathers)
    FeatherStorm();
  else
    DeadlyStrike();
}

void TransformBoss_ViveveController::DeadlyStrike() {
  if (Resting()) return;
  damage = damageSkill_1;
  if (TransformBoss_DuviController* duvi = duviController.Get()) {
    duvi->ClearAnim();
    PlayLoop(duvi->animIdle_Inairiower);
  }
  // Sinks yNew_Skill_1 below the hover height. The sweep and its time limit begin on arrival, so
  // the descent does not use up timeSkill_1.
  Tweens::MoveY(transform(), vector3Appear.y - yNew_Skill_1, kMoveSeconds)
      .SetEase(Ease::Linear)
      .OnComplete([this] {
        isAttackSkill_1 = true;
        sweepLeft_ = timeSkill_1;
      });
}

// One frame of Deadly Strike: moves, turns at the bounds, then looks ahead for mecha and wall.
// isEffectSkill_1 records that the mecha was seen with no wall close by; from then on a bound, a
// wall or the end of time leads to the rest. Before that, a bound just turns the sweep around.
void TransformBoss_ViveveController::SweepStep() {
  const float dt = Time::deltaTime();
  Vector2 at = transform().position();
  at.x += (FacingRight() ? 1.0f : -1.0f) * dt * speed;
  transform().SetPosition(at);
  bool bound = false;
  if ((at.x <= vector3TransformLeft.x && !FacingRight()) ||
      (at.x >= vector3TransformRight.x && FacingRight())) {
    Turn();
    bound = true;
  }
  if (bound && isEffectSkill_1) {
    StopSkill_1();
    return;
  }
  // After timeSkill_1 seconds, a sweep that has begun its strike ends in the rest, while one
  // without a sighting flies straight back up.
  if (sweepLeft_ <= 0) {
    if (isEffectSkill_1)
      StopSkill_1();
    else
      OverTime_Skill_1();
    return;
  }
  const GameObject* originObject = positionRaycast.Get();
  const Vector2 origin = originObject ? originObject->transform().position() : at;
  const Vector2 ahead{FacingRight() ? 1.0f : -1.0f, 0};
  const bool mechaAhead = static_cast<bool>(Physics2D::Raycast(origin, ahead, kPlayerRay, playerLayerMask));
  const bool wallAhead = static_cast<bool>(Physics2D::Raycast(origin, ahead, kWallRay, groundLayerMask));
  sweepLeft_ -= dt;
  if (mechaAhead) {
    // The mecha stays in the ray for many frames, above all during the wind-up at speed 0; the
    // flag keeps Dash from starting over in each of them.
    if (!isActionAttackSkill_1) {
      isActionAttackSkill_1 = true;
      StartSkillRoutine(Dash());
    }
    if (!wallAhead)
      isEffectSkill_1 = true;
    else
      StopSkill_1();
  } else if (isEffectSkill_1 && wallAhead) {
    StopSkill_1();
  }
}

// Changes speed, animation and sound only; SweepStep does the moving with that speed. The form
// stands still through the ready animation and then rushes at speedSkill_1, while sweepLeft_ runs
// on throughout.
Routine TransformBoss_ViveveController::Dash() {
  TransformBoss_DuviController* duvi = duviController.Get();
  SkeletonAnimation* skeleton = duvi ? duvi->skeletonAnimation.Get() : nullptr;
  speed = 0;
  if (!skeleton) co_return;
  skeleton->ClearState();
  SoundBossManager::Play(strikePrepareAudio);
  const Until ready = WaitForComplete(skeleton->state().SetAnimation(0, duvi->animSkill_1ready, false));
  co_await ready;
  speed = speedSkill_1;
  SoundBossManager::Play(strikeAudio);
  skeleton->ClearState();
  const Until loop = WaitForComplete(skeleton->state().SetAnimation(0, duvi->animSkill_1, true));
  co_await loop;
}

void TransformBoss_ViveveController::StopSkill_1() {
  sweepLeft_ = 0;
  isEffectSkill_1 = isAttackSkill = isAttackSkill_1 = isActionAttackSkill_1 = false;
  // Holds Update back until the climb at the end of Rest is done, although the attack flags are
  // already clear.
  isAction = true;
  speed = speedNormal;
  if (Resting()) return;
  if (TransformBoss_DuviController* duvi = duviController.Get()) {
    duvi->ClearAnim();
    PlayLoop(duvi->animIdle_Inair);
  }
  // Moving to its own height makes the tween a plain 0.1 second pause before Rest.
  Tweens::MoveY(transform(), transform().position().y, kHoldSeconds).OnComplete([this] {
    if (!Resting()) StartSkillRoutine(Rest());
  });
}

Routine TransformBoss_ViveveController::Rest() {
  TransformBoss_DuviController* duvi = duviController.Get();
  SkeletonAnimation* skeleton = duvi ? duvi->skeletonAnimation.Get() : nullptr;
  if (!skeleton) co_return;
  const Until tired = WaitForComplete(skeleton->state().SetAnimation(0, duvi->animTired, false));
  co_await tired;
  const Until stand = WaitForComplete(skeleton->state().SetAnimation(0, duvi->animStandup, false));
  co_await stand;
  skeleton->state().SetAnimation(0, duvi->animIdle, false);
  // Set again because Dash keeps running until Rest replaces it, and could have raised the speed
  // during the pause.
  speed = speedNormal;
  if (Resting()) co_return;
  skeleton->ClearState();
  PlayLoop(duvi->animIdle_Inair);
  Tweens::MoveY(transform(), vector3Appear.y, kMoveSeconds).SetEase(Ease::Linear).OnComplete([this] {
    isAction = false;
    ShowPlatforms();
  });
}

// Ends a sweep that never saw a clear way to the mecha: no rest, just the flight back, with
// isAction set until Appear clears it on arrival.
void TransformBoss_ViveveController::OverTime_Skill_1() {
  sweepLeft_ = 0;
  isEffectSkill_1 = isAttackSkill = isAttackSkill_1 = isActionAttackSkill_1 = false;
  isAction = true;
  speed = speedNormal;
  Appear();
}

void TransformBoss_ViveveController::FeatherStorm() {
  if (Resting()) return;
  const PlayerController* mecha = Mecha();
  const float mechaX = mecha ? mecha->transform().position().x : transform().position().x;
  // Picks the bound on the mecha's other side, so the form crosses over it. At x = 5 with the
  // mecha at 2 it flies to the left bound, one unit above the hover height by default.
  const Vector2 station{transform().position().x > mechaX ? vector3TransformLeft.x : vector3TransformRight.x,
                        vector3Appear.y + yNew_Skill_2};
  Tweens::Move(transform(), station, kMoveSeconds)
      .SetEase(Ease::Linear)
      .OnStart([this] {
        if (const PlayerController* m = Mecha()) FaceX(m->transform().position().x);
      })
      .OnComplete([this] {
        if (Resting()) return;
        isAction = false;
        isAttackSkill_2 = true;
        StartSkillRoutine(Spray());
      });
}

Routine TransformBoss_ViveveController::Spray() {
  // The crossing has swapped the sides, so the facing from the start of the flight may be wrong.
  // It is settled before Play because a turn also moves the feather emitter.
  if (const PlayerController* mecha = Mecha()) FaceX(mecha->transform().position().x);
  TransformBoss_DuviController* duvi = duviController.Get();
  if (duvi) {
    duvi->ClearAnim();
    SoundBossManager::Play(duvi->roarAudio);
    PlayLoop(duvi->animSkill_2);
  }
  if (ParticleSystem* feathers = objParticleFeather.Get()) feathers->Play();
  co_await Seconds(kSpraySeconds);
  if (ParticleSystem* feathers = objParticleFeather.Get()) feathers->Stop();
  FeatherReturn();
}

void TransformBoss_ViveveController::FeatherReturn() {
  if (TransformBoss_DuviController* duvi = duviController.Get()) {
    duvi->ClearAnim();
    PlayLoop(duvi->animIdle_Inair);
  }
  // Takes back the extra height FeatherStorm added, so the patrol resumes at hover height. The
  // flags stay set until then, which keeps Update from moving the form during the descent.
  Tweens::MoveY(transform(), transform().position().y - yNew_Skill_2, kMoveSeconds)
      .SetEase(Ease::Linear)
      .OnComplete([this] {
        isAction = isAttackSkill_2 = isAttackSkill = false;
        ShowPlatforms();
      });
}

// ---- hits and death ----

void TransformBoss_ViveveController::OnTriggerEnter2D(Collider2D& other) {
  const TransformBoss_DuviController* duvi = duviController.Get();
  // While the Duvi controller is active, contacts are not handled here.
  if (Resting() || (duvi && duvi->isActiveAndEnabled())) return;
  BossHit::OnContact(*this, other, HitTable());
}

void TransformBoss_ViveveController::HitDame(float multiplier) {
  BossHit::HitDame(*this, multiplier);
}

void TransformBoss_ViveveController::Hurt(float d) {
  if (Resting()) return;
  TransformBossController* boss = TransformBossController::THIS.Get();
  // A hit equal to the remaining health kills. The killing blow reports just what was left: with
  // 30 health, a hit of 50 shows 30, so the reported amounts never exceed the starting health.
  if (d >= hpCur) {
    if (boss) boss->ShowHP_Boss(hpCur);
    hpCur = 0;
    // Set before Death starts, so further hits and Update stop at Resting while the death plays.
    isDie = true;
    if (ParticleSystem* feathers = objParticleFeather.Get()) feathers->Stop();
    if (volley_) StopRoutine(volley_);
    StartSkillRoutine(Death());
    return;
  }
  hpCur -= d;
  if (const TransformBoss_DuviController* duvi = duviController.Get())
    if (HurtFlashEffect* flash = duvi->hurtFlashEffect.Get()) flash->Flash();
  if (boss) boss->ShowHP_Boss(d);
}

Routine TransformBoss_ViveveController::Death() {
  TransformBoss_DuviController* duvi = duviController.Get();
  SkeletonAnimation* skeleton = duvi ? duvi->skeletonAnimation.Get() : nullptr;
  // Slows the whole skeleton: a death animation of 1.4 seconds takes 1.4 / 0.7 = 2 seconds.
  if (skeleton) skeleton->state().timeScale = kDeathTimeScale;
  if (TutCampaign* tutorial = TutCampaign::THIS.Get()) {
    const int stage = BossRules::TutorialStage();
    if (stage == BossRules::kTutorialFirstFight) tutorial->BossTut2();
    if (stage == BossRules::kTutorialWorldClear && tutorial->isFirstRivovEvozi) tutorial->RivovEvoziDie();
  }
  if (duvi) duvi->animCur = duvi->animDead;
  if (skeleton) skeleton->ClearState();
  if (SkeletonAnimation* effect = skeletonDeadFx.Get()) {
    effect->transform().SetPosition(transform().position());
    BossRules::PlayDeathEffect(*effect, *this, onDeadFx_);
  }
  if (duvi) SoundBossManager::Play(duvi->deadAudio);
  const TransformBossController* boss = TransformBossController::THIS.Get();
  // Experience is granted before the wait, so it does not depend on the animation finishing.
  if (GameManagers* battle = GameManagers::THIS)
    battle->DestroyEnemyGetExp(
        BossRules::DeathExperience(TransformBossController::kBossIndex, boss ? boss->level() : 0));
  if (skeleton) {
    const Until dead = WaitForComplete(skeleton->state().SetAnimation(0, duvi->animDead, false));
    co_await dead;
  }
  if (volley_) StopRoutine(volley_);
  // Death itself runs as skill_, and OnDisable stops skill_; dropping the handle first keeps the
  // routine from stopping itself as it deactivates the object.
  skill_ = {};
  gameObject().SetActive(false);
}

// Lets the animation time the boss's flash through its named events; other names are ignored.
void TransformBoss_ViveveController::OnBodyEvent(const AnimationEvent& event) {
  TransformBossController* boss = TransformBossController::THIS.Get();
  if (!boss) return;
  if (event.name == kFlashStart)
    boss->EventEffectBossDie_Start(0);
  else if (event.name == kFlashStop)
    boss->EventEffectBossDie_Stop(kFlashStopSeconds);
}

}  // namespace game

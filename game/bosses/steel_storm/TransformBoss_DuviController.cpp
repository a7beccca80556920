/*
 * Drives the ground form through a few flags, with coroutines doing the timing. Update walks until
 * FixedUpdate finds the mecha in reach, then starts a melee bout or, once SkillTimer has raised
 * isAttackSkill, the warning that leads to the special blow. The timer, warning, special and
 * transformation share the handle timed_, so starting one ends the one before, while a melee bout
 * runs beside them and ends itself. Events in the skeleton's animations set the walking speed, the
 * sounds and the camera shakes. Hurt lowers the health, and at zero Transformation passes the body
 * to the flying form.
 */
#include "game/bosses/steel_storm/TransformBoss_DuviController.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/FollowCamera2D.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/HurtFlashEffect.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/bosses/BossHit.hpp"
#include "game/bosses/BossRules.hpp"
#include "game/bosses/SoundBossManager.hpp"
#include "game/bosses/steel_storm/TransformBossController.hpp"
#include "game/bosses/steel_storm/TransformBoss_ViveveController.hpp"
#include "game/creeps/CreepRules.hpp"
#include "game/data/BossTables.hpp"

namespace game {

namespace {
// The special deals between 1 and 1.5 times the normal blow.
constexpr float kSpecialLow = 1, kSpecialHigh = 1.5f;

PlayerController* Mecha() {
  return GameManagers::THIS ? GameManagers::THIS->player.Get() : nullptr;
}
}  // namespace

const HitRuleTable& TransformBoss_DuviController::HitTable() {
  return HitRuleTable::Standard();
}

void TransformBoss_DuviController::Awake() {
  skeletonAnimation = GetComponent<SkeletonAnimation>();
  rg2d = GetComponent<Rigidbody2D>();
  box2D = GetComponent<BoxCollider2D>();
  if (!hurtFlashEffect) hurtFlashEffect = GetComponent<HurtFlashEffect>();
  // Stays subscribed for the whole fight, the flying form's included.
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get())
    onEvent_ = skeleton->state().onEvent.Subscribe(
        gameObject(), [this](TrackEntry&, const AnimationEvent& event) { OnAnimationEvent(event); });
}

void TransformBoss_DuviController::OnEnable() {
  // Forgets the last animation, so the first SetAnimation is not skipped as a repeat.
  animCur.clear();
  if (Rigidbody2D* body = rg2d.Get()) body->SetGravityScale(1);
  if (BoxCollider2D* box = box2D.Get()) box->SetTrigger(false);
  // The count begins at once, so time spent walking up to the mecha also counts towards the first
  // special.
  StartTimed(SkillTimer());
  const TransformBossController* boss = TransformBossController::THIS.Get();
  const TransformBoss* data = boss ? boss->transformBossData : nullptr;
  const int level = boss ? boss->level() : 0;
  if (BossRules::TutorialStage() == BossRules::kTutorialFirstFight)
    hpCur = hpRoot = kTutorialHealth;
  else
    hpCur = hpRoot = data ? BossRules::AtLevel(data->hpBossDuvi, level, "ground form health") : 0;
  damage = data ? BossRules::AtLevel(data->damage, level, "blow damage") : 0;
  // The contact box reads damageCur, so it needs a value before the first blow is struck.
  damageCur = damage;
  isDie = isAttackSkill = isUseComboSkill = isUseNormalSkill = false;
  transform().SetPosition(vector3StartPoint);
}

void TransformBoss_DuviController::StartTimed(Routine routine) {
  // Warning and SpecialBlow call this from inside the very routine being stopped, so the call has
  // to stay their last step.
  if (timed_) StopRoutine(timed_);
  timed_ = StartRoutine(std::move(routine));
}

void TransformBoss_DuviController::FixedUpdate() {
  // In this arena groundLayer is the mecha's layer, so `ground` tells whether the mecha is within
  // groundRatio of the point in front of the body.
  const GameObject* check = groundCheck.Get();
  ground =
      check && Physics2D::OverlapCircle(check->transform().position(), groundRatio, groundLayer) != nullptr;
}

void TransformBoss_DuviController::Update() {
  PlayerController* mecha = Mecha();
  if (isDie || !mecha || mecha->isDeath) return;
  if (ground) {
    // A due special waits for the running bout to end. isUseComboSkill is raised at once, since
    // otherwise the warning would restart on every frame.
    if (isAttackSkill && !isUseComboSkill && !isUseNormalSkill) {
      isUseComboSkill = true;
      Flash();
    } else if (!isAttackSkill && !isUseNormalSkill) {
      isUseNormalSkill = true;
      StartRoutine(MeleeBout());
    }
    if (Rigidbody2D* body = rg2d.Get()) body->SetVelocity({});
  } else if (!isUseComboSkill && !isUseNormalSkill) {
    // Reached only with no bout or special under way: if the mecha steps out of reach in the
    // middle of a move, the boss finishes it before walking on.
    Move(*mecha);
  }
}

void TransformBoss_DuviController::Move(const PlayerController& mecha) {
  const bool left = transform().position().x > mecha.transform().position().x;
  // The two are equal exactly when the body faces away from the mecha.
  if (left == isFacingRight) Turn();
  if (Rigidbody2D* body = rg2d.Get())
    body->SetVelocity({(left ? -1.0f : 1.0f) * Time::deltaTime() * speed, 0});
  // The walk animation has to be playing for the body to move: speed is 0 until its step event
  // sets it. At 150 and a frame of 0.02 s the velocity is 3 units a second.
  SetAnimation(animWalk, true);
}

void TransformBoss_DuviController::Turn() {
  isFacingRight = !isFacingRight;
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetFlipX(isFacingRight);
  // Mirrors the check point, for example from x 1.6 to -1.6, so that the reach test stays in front
  // of the body.
  if (GameObject* check = groundCheck.Get()) {
    Vector2 local = check->transform().localPosition();
    local.x = -local.x;
    check->transform().SetLocalPosition(local);
  }
}

void TransformBoss_DuviController::ClearAnim() {
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->ClearState();
}

void TransformBoss_DuviController::SetAnimation(const std::string& name, bool loop) {
  // Move calls this every frame; without the test the walk would restart each time and never get
  // past its first frame.
  if (name == animCur) return;
  ClearAnim();
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->state().SetAnimation(0, name, loop);
  animCur = name;
}

// ---- moves ----

Routine TransformBoss_DuviController::SkillTimer() {
  co_await Seconds(timeSkill);
  // Only raises the flag. Update acts on it, so a special that falls due out of reach waits until
  // the mecha is close.
  isAttackSkill = true;
}

// Alternates a blow and a rest until the mecha is out of reach or a special is due. Both are
// checked only after a blow, so a special that falls due during a rest waits for one more blow.
Routine TransformBoss_DuviController::MeleeBout() {
  ratioDamage = 1;
  damageCur = damage;
  while (!isDie && isUseNormalSkill) {
    animCur = animMoSat;
    ClearAnim();
    SkeletonAnimation* skeleton = skeletonAnimation.Get();
    if (!skeleton) co_return;
    // Draws 0 to 4 play animMoSat2, the higher ones animMoSat.
    const std::string& blow = CreepRules::Uniform(0, 9) < 5 ? animMoSat2 : animMoSat;
    const Until blowDone = WaitForComplete(skeleton->state().SetAnimation(0, blow, false));
    co_await blowDone;
    if (!ground || isAttackSkill) {
      isUseNormalSkill = false;
      co_return;
    }
    animCur = animIdle;
    ClearAnim();
    const Until restDone = WaitForComplete(skeleton->state().SetAnimation(0, animIdle, false));
    co_await restDone;
  }
}

void TransformBoss_DuviController::Flash() {
  StartTimed(Warning());
}

Routine TransformBoss_DuviController::Warning() {
  ClearAnim();
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    // The ready pose plays on track 1 over the idle on track 0. Both loop, so the wait below ends
    // the warning, not the animations; SpecialBlow clears both tracks.
    skeleton->state().SetAnimation(0, animIdle, true);
    skeleton->state().SetAnimation(1, animMoSatSpecial_Ready, true);
  }
  co_await Seconds(timeFlash > 0 ? timeFlash : kDefaultWarning);
  StartTimed(SpecialBlow());
}

Routine TransformBoss_DuviController::SpecialBlow() {
  ClearAnim();
  SoundBossManager::Play(roarAudio);
  SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (!skeleton) co_return;
  const Until blowDone = WaitForComplete(skeleton->state().SetAnimation(0, animMoSatSpecial, false));
  animCur = animMoSatSpecial;
  ratioDamage = BossRules::Uniform(kSpecialLow, kSpecialHigh);
  // With a damage of 20 and a ratio of 1.25 the contact box deals 25. The raised value stays in
  // force after the special, until the next melee bout sets it back.
  damageCur = ratioDamage * damage;
  co_await blowDone;
  animCur = animMoSatSpecial_Pullhand;
  SoundBossManager::Play(pullOutAudio);
  const Until pullDone = WaitForComplete(skeleton->state().SetAnimation(0, animMoSatSpecial_Pullhand, false));
  co_await pullDone;
  // The flags drop together so that Update can choose afresh. The timer restarts only now, so the
  // time the special takes is not counted in the next wait.
  isAttackSkill = isUseComboSkill = isUseNormalSkill = false;
  SetAnimation(animIdle, true);
  StartTimed(SkillTimer());
}

// ---- animation events ----

void TransformBoss_DuviController::Shake() const {
  if (auto* camera = engine().FindObjectOfType<FollowCamera2D>()) camera->Shake(kShakePreset);
}

void TransformBoss_DuviController::OnAnimationEvent(const AnimationEvent& event) {
  if (event.name == kStepStart) {
    Shake();
    speed = speedNormal;
  } else if (event.name == kStepStop) {
    // Stops the body between steps, so it advances only while a step is being taken.
    speed = 0;
    if (Rigidbody2D* body = rg2d.Get()) body->SetVelocity({});
  } else if (event.name == kShake) {
    SoundBossManager::Play(finalHitAudio);
    Shake();
  } else if (event.name == kSoundAttack) {
    SoundBossManager::Play(CreepRules::Uniform(0, 99) <= 50 ? hit2Audio : hit1Audio);
    Shake();
  }
}

// ---- hits ----

void TransformBoss_DuviController::OnTriggerEnter2D(Collider2D& other) {
  if (isDie || isPlayerDead) return;
  BossHit::OnContact(*this, other, HitTable());
}

void TransformBoss_DuviController::HitDame(float multiplier) {
  BossHit::HitDame(*this, multiplier);
}

void TransformBoss_DuviController::Hurt(float d) {
  if (isDie) return;
  TransformBossController* boss = TransformBossController::THIS.Get();
  if (d >= hpCur) {
    // Reports only the health that was left: with 30 left, a hit of 50 takes 30 off the bar. The
    // excess would otherwise eat into the flying form's share.
    if (boss) boss->ShowHP_Boss(hpCur);
    hpCur = 0;
    // Ends the melee loop, stops Update and makes further hits return early while the body rises.
    isDie = true;
    if (Rigidbody2D* body = rg2d.Get()) body->SetVelocity({});
    // Also cancels a pending timer, warning or special, as they share the handle.
    StartTimed(Transformation());
    return;
  }
  hpCur -= d;
  if (HurtFlashEffect* flash = hurtFlashEffect.Get()) flash->Flash();
  if (boss) boss->ShowHP_Boss(d);
}

Routine TransformBoss_DuviController::Transformation() {
  // Marks a different animation as current, so the looping SetAnimation below is not taken for a
  // repeat.
  animCur = animDead;
  ClearAnim();
  SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (!skeleton) co_return;
  const Until standDone = WaitForComplete(skeleton->state().SetAnimation(0, animIdle, false));
  co_await standDone;
  const Until riseDone = WaitForComplete(skeleton->state().SetAnimation(0, animIdle_Inair, false));
  co_await riseDone;
  SetAnimation(animIdle_Inair, true);
  // The flying form takes over; the ground form stays off for the rest of the fight.
  if (TransformBossController* boss = TransformBossController::THIS.Get())
    if (TransformBoss_ViveveController* viveve = boss->bossViveve.Get()) viveve->SetEnabled(true);
  // From here isActiveAndEnabled is false, which is how the contact box tells that the flying form
  // is fighting.
  SetEnabled(false);
}

}  // namespace game

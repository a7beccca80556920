/*
 * Drives one twin: FixedUpdate senses the mecha and the ground, Update chooses what to do, and a
 * single routine at a time carries it out. The isUseAnim flags mark a twin as busy, so Update
 * makes no new choice until the routine lowers them. Health, death and the swap request live in
 * the shared pair controller. A swap starts only when both twins have raised isUseAnimSwapShift,
 * and then alternates routines with jump tweens, each tween's completion starting the next
 * routine.
 */
#include "game/bosses/dra_exa/BossController.hpp"

#include <cmath>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/FollowCamera2D.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/HurtFlashEffect.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/bosses/BossHit.hpp"
#include "game/bosses/SoundBossManager.hpp"
#include "game/bosses/dra_exa/BossDraExaController.hpp"

namespace game {

namespace {
constexpr float kLaunchSpeed = 30;
constexpr float kOutOfReachRise = 0.7f;

PlayerController* Mecha() {
  return GameManagers::THIS ? GameManagers::THIS->player.Get() : nullptr;
}
}  // namespace

// Solves d = v*t + g*t*t/2 for v, taking the flight time that needs the least speed. With gravity
// (0, -10) and a target 20 to the right, t is the fourth root of 4*400/100, which is 2, and v is
// (10, 10). kLaunchSpeed decides here only whether the target is within reach; on level ground
// under that gravity the limit is 90.
Vector2 BossController::GetProjectilVelocity(Vector2 target, Vector2 origin) {
  const Vector2 g = Physics2D::gravity();
  const Vector2 d = target - origin;
  const float g2 = Vector2::Dot(g, g);
  const float b = kLaunchSpeed * kLaunchSpeed + Vector2::Dot(d, g);
  const float q = b * b - g2 * Vector2::Dot(d, d);
  // A negative q means that even kLaunchSpeed cannot reach the target. The gravity test also
  // protects the division below.
  if (q < 0 || g2 <= 0) {
    // Out of reach (or no gravity to arc under): a steep throw toward the target's side.
    const float nx = d.x > 0 ? 1.0f : d.x < 0 ? -1.0f : 0.0f;
    // A target to the right gives (30, 21), and one with the same x gives (0, 21), straight up.
    return {kLaunchSpeed * nx, kLaunchSpeed * kOutOfReachRise};
  }
  const float t = std::sqrt(std::sqrt(4 * Vector2::Dot(d, d) / g2));
  // Target and origin coincide, so there is no flight time to divide by.
  if (t <= 0) return {};
  return d / t - g * (t / 2);
}

BossDraExaController* BossController::Pair() const {
  return BossDraExaController::THIS.Get();
}

bool BossController::PairDead() const {
  const BossDraExaController* pair = Pair();
  // A missing pair counts as dead, so callers stop instead of acting without shared state.
  return !pair || pair->isDead;
}

void BossController::Play(const AudioClip& clip) const {
  SoundBossManager::Play(clip, false);
}

Routine BossController::PlayOnce(int track, const std::string& animation) {
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    const Until done = WaitForComplete(skeleton->state().SetAnimation(track, animation, false));
    co_await done;
  }
}

void BossController::PlayLoop(int track, const std::string& animation) {
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get())
    skeleton->state().SetAnimation(track, animation, true);
}

// A stopped routine never reaches its closing lines, so any isUseAnim flag it raised stays up
// until something else lowers it.
void BossController::StartAction(Routine routine) {
  if (action_) StopRoutine(action_);
  action_ = StartRoutine(std::move(routine));
}

void BossController::Awake() {
  if (!skeletonAnimation) skeletonAnimation = GetComponent<SkeletonAnimation>();
  if (!rg2d) rg2d = GetComponent<Rigidbody2D>();
  if (!hurtFlashEffect) hurtFlashEffect = GetComponent<HurtFlashEffect>();
}

void BossController::OnEnable() {
  if (const BossDraExaController* pair = Pair()) bossDraExaLevel = pair->LevelRecord();
  if (Rigidbody2D* body = rg2d.Get()) body->SetConstraints(kFreezeRotation);
  // The cooldown starts full, so the first ranged attack comes only after that much free time.
  timeDelaySkill_RangeAttack = timeCoolDown_Skill_RangeAttack;
  if (BossDraExaController* pair = Pair()) pair->isDead = false;
  isUseAnimMelee = isUseAnimRangeAttack = isUseAnimJump = isUseAnimSwapShift = false;
  if (SkeletonAnimation* effect = skeletonDead.Get()) effect->gameObject().SetActive(false);
  StartAction(Appear());
}

// ---- facing and animation ----

void BossController::ClearAnim() {
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->ClearState();
}

void BossController::Flip() {
  isFacingRight = !isFacingRight;
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetFlipX(isFacingRight);
}

void BossController::RefreshTarget() {
  const PlayerController* mecha = Mecha();
  if (!mecha) return;
  const GameObject* point = mecha->pointHitDames.empty() ? nullptr : mecha->pointHitDames.front().Get();
  target = point ? point->transform().position() : mecha->transform().position();
}

void BossController::FindTarget() {
  RefreshTarget();
  const float own = transform().position().x;
  // A target exactly level in x counts as being on the right, so a twin above or below the mecha
  // settles on one side instead of flipping back and forth.
  if ((isFacingRight && target.x < own) || (!isFacingRight && target.x >= own)) Flip();
}

void BossController::Idle() {
  // Update calls this every idle frame, and the test keeps the loop from restarting. Any action
  // that plays something else must change animCur, or the return to idle is skipped.
  if (animCur == animIdle) return;
  ClearAnim();
  animCur = animIdle;
  PlayLoop(0, animMix);
  PlayLoop(1, animIdle);
}

// Attacks end here, so a swap requested during one is joined as soon as it finishes.
void BossController::CheckSwapShift() {
  const BossDraExaController* pair = Pair();
  if (pair && pair->isSwap) {
    Use_Skill_SwapShift();
    return;
  }
  FindTarget();
  Idle();
}

// ---- each step and frame ----

void BossController::FixedUpdate() {
  const GameObject* check = posCheck.Get();
  const Vector2 origin = check ? check->transform().position() : transform().position();
  const Vector2 facing{isFacingRight ? 1.0f : -1.0f, 0};
  hitFacing = static_cast<bool>(Physics2D::Raycast(origin, facing, raycastDistance, layerPlayer));
  const GameObject* feet = posJump.Get();
  // Without a posJump object this stays false, and Update then does not start the swap jump.
  groundCheck =
      feet && Physics2D::OverlapCircle(feet->transform().position(), groudRatio, layerGround) != nullptr;
}

void BossController::Update() {
  BossDraExaController* pair = Pair();
  if (!pair || pair->isDead || pair->isPlayerDead || isAppear) return;
  const PlayerController* mecha = Mecha();
  if (!mecha || mecha->isDeath) return;
  RefreshTarget();
  if (isUseAnimMelee || isUseAnimRangeAttack || pair->isSwap || isUseAnimSwapShift || isUseAnimJump) {
    // A running attack is allowed to finish first; a twin that is free joins the swap on this
    // frame.
    if (pair->isSwap && !isUseAnimMelee && !isUseAnimRangeAttack) Use_Skill_SwapShift();
  } else {
    // The cooldown runs only in free frames, so attacks and their rests do not shorten it. Melee
    // has priority even when the ranged attack is ready.
    if (timeDelaySkill_RangeAttack > 0) timeDelaySkill_RangeAttack -= Time::deltaTime();
    if (hitFacing)
      Use_Skill_MeleeAttack();
    else if (timeDelaySkill_RangeAttack <= 0)
      Use_Skill_RangeAttack();
    else
      Idle();
  }
  // Kept apart from the choice above so that a flag raised there counts in the same frame. If one
  // twin is free while the other is still in its melee, the first idles here until the other
  // raises its flag.
  if (isUseAnimSwapShift && pair->isSwap) {
    const BossController* other = bossOther.Get();
    if (!other || !other->isUseAnimSwapShift)
      Idle();  // waits for the other twin
    else if (!isUseAnimJump && groundCheck)
      StartSwap();
  }
}

// ---- appearance and melee ----

Routine BossController::Appear() {
  // A derived OnEnable may set isLeftPosition after calling the base one; waiting a frame lets
  // that happen before the starting post is chosen.
  co_await NextFrame();
  isAppear = true;
  ClearAnim();
  const BossDraExaController* pair = Pair();
  if (pair)
    if (const GameObject* post = (isLeftPosition ? pair->pos_Left_1 : pair->pos_Right_1).Get())
      transform().SetPosition(post->transform().position());
  Play(ac_DE_Roar);
  animCur = animRangeAttack_Ready;
  FindTarget();
  PlayLoop(0, animMix);
  co_await PlayOnce(1, animRangeAttack_Ready);
  FindTarget();
  co_await PlayOnce(1, animRangeAttack_End);
  FindTarget();
  isAppear = false;
  Idle();
}

Routine BossController::Melee(int track, bool overMix) {
  animCur = animMeleeAttack_Ready;
  FindTarget();
  ClearAnim();
  isUseAnimMelee = true;
  damage = bossDraExaLevel.meleeAttackDPS;
  if (overMix) PlayLoop(0, animMix);
  co_await PlayOnce(track, animMeleeAttack_Ready);
  FindTarget();
  Play(ac_DE_hit);
  PlayLoop(track, animMeleeAttack_Loop);
  co_await Seconds(timeLoop_Skill_MeleeAttack);
  co_await PlayOnce(track, animMeleeAttack_End);
  Idle();
  // The busy flag stays up through the rest, so no attack, cooldown or swap proceeds. With the
  // defaults, the loop and the rest take 3 seconds each, besides the ready and end animations.
  co_await Seconds(timeRest_Skill_MeleeAttack);
  isUseAnimMelee = false;
  CheckSwapShift();
}

// ---- side swap ----

void BossController::StartSwap() {
  // Raised before the routine starts, this keeps Update from starting the swap again on later
  // frames.
  isUseAnimJump = true;
  damage = bossDraExaLevel.swapshiftImpactDamage;
  StartAction(FirstJump());
}

void BossController::JumpTo(const Handle<GameObject>& post, float seconds, bool first) {
  const GameObject* to = post.Get();
  if (!to) return;
  Tweens::Jump(transform(), to->transform().position(), kJumpPower, 1, seconds)
      .SetEase(Ease::Linear)
      .OnUpdate([this] {
        // The arc is the tween's; gravity gathers no speed meanwhile.
        if (Rigidbody2D* body = rg2d.Get()) body->SetVelocity({});
      })
      .OnComplete([this, first] {
        // Starting the next step after death would replace the death routine, since both run
        // through StartAction.
        if (PairDead()) return;
        if (auto* camera = engine().FindObjectOfType<FollowCamera2D>()) camera->Shake(kShakePreset);
        StartAction(first ? SecondJump() : Landing());
      });
}

Routine BossController::TakeOff() {
  Play(ac_Jump);
  co_await PlayOnce(1, animJump_Ready);
  PlayLoop(1, animJump_InAir);
}

Routine BossController::Land() {
  PlayLoop(0, animMix);
  Play(ac_Landing);
  co_await PlayOnce(1, animJump_Landing);
}

Routine BossController::FirstJump() {
  ClearAnim();
  animCur = animJump_Ready;
  PlayLoop(0, animMix);
  co_await TakeOff();
  const BossDraExaController* pair = Pair();
  // The routine ends with the tween under way, and its completion starts SecondJump. A twin on the
  // left goes from pos_Left_1 to pos_Left_0 in the short time, then to pos_Right_1 in the long
  // one.
  if (pair) JumpTo(isLeftPosition ? pair->pos_Left_0 : pair->pos_Right_0, timeJump_SwapSwift_Short, true);
}

Routine BossController::SecondJump() {
  co_await Land();
  co_await TakeOff();
  const BossDraExaController* pair = Pair();
  if (pair) JumpTo(isLeftPosition ? pair->pos_Right_1 : pair->pos_Left_1, timeJump_SwapSwift_Long, false);
}

Routine BossController::Landing() {
  co_await Land();
  animCur = animIdle;
  PlayLoop(0, animIdle);
  if (Rigidbody2D* body = rg2d.Get()) body->SetVelocity({});
  // The first twin to land withdraws the shared request; the other still finishes its own jumps,
  // because its routine and tween do not check it.
  if (BossDraExaController* pair = Pair()) pair->isSwap = false;
  isUseAnimJump = isUseAnimSwapShift = false;
  FindTarget();
  animCur = animIdle;
  PlayLoop(0, animMix);
  PlayLoop(1, animIdle);
  // The side changes only now because both jumps choose their posts by the side the twin started
  // from.
  isLeftPosition = !isLeftPosition;
}

// ---- hits and death ----

void BossController::OnTriggerEnter2D(Collider2D& other) {
  const BossDraExaController* pair = Pair();
  if (!pair || pair->isDead || pair->isPlayerDead || isAppear) return;
  if (std::optional<float> multiplier = BossHit::Resolve(other, transform(), posHitDame.Get(), HitTable()))
    HitDame(*multiplier);
}

void BossController::HitDame(float multiplier) {
  // The callback reads the pair's state after applying the damage, so its answer includes a death
  // caused by this very hit.
  BossHit::Intake(multiplier, transform().position(), [this](float d) {
    Damage(d);
    return PairDead();
  });
}

void BossController::Damage(float d) {
  if (BossDraExaController* pair = Pair()) pair->Damage(d, hurtFlashEffect.Get());
}

void BossController::Use_Anim_Dead() {
  StartAction(Death());
}

Routine BossController::Death() {
  // Killing the tween also keeps its completion from starting another jump or landing.
  Tweens::Kill(transform());  // a jump in flight stops where it is
  if (Rigidbody2D* body = rg2d.Get()) body->SetConstraints(kFreezeAll);
  ClearAnim();
  SkeletonAnimation* effect = skeletonDead.Get();
  if (effect) {
    effect->transform().SetPosition(transform().position());
    effect->gameObject().SetActive(true);
    effect->ClearState();
  }
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get())
    skeleton->state().SetAnimation(0, animDead, false);
  Play(ac_Dead);
  if (effect) {
    effect->state().SetAnimation(0, kDead, false);
    // The pair hears of the death through events in the effect's animation; the timed wait below
    // only hides this twin.
    onDeadFx_ = effect->state().onEvent.Subscribe(*effect, [](TrackEntry&, const AnimationEvent& event) {
      if (BossDraExaController* pair = BossDraExaController::THIS.Get()) pair->OnDeathEvent(event);
    });
  }
  co_await Seconds(kHiddenAfterDeath);
  // The handle is cleared before the object is hidden, so the next StartAction does not try to
  // stop this finished routine.
  action_ = {};
  gameObject().SetActive(false);
}

}  // namespace game

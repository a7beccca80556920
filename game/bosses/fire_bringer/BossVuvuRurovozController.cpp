/*
 * Drives the boss from set-up to death. Each frame Update refreshes the aim, casts three rays and
 * counts down the cooldowns, then steps a running buster or, when no skill is busy, lets Decide
 * start a skill or move. A skill is a routine in slot_ that keeps its isUse flag raised while it
 * runs, which holds Decide off. Animation events, not the routines, release the bomb and the
 * pillars. animCur records the current animation, and the movement, buster and box code compare
 * against it before they act.
 */
#include "game/bosses/fire_bringer/BossVuvuRurovozController.hpp"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/HurtFlashEffect.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/bosses/BossHit.hpp"
#include "game/bosses/BossRules.hpp"
#include "game/bosses/SoundBossManager.hpp"
#include "game/bosses/fire_bringer/BossVuvuRurovozManager.hpp"
#include "game/bosses/fire_bringer/BossVuvuRurovoz_Bomb_Pool.hpp"
#include "game/bosses/fire_bringer/BossVuvuRurovoz_Destruction_Pool.hpp"
#include "game/creeps/CreepRules.hpp"
#include "game/tutorial/TutCampaign.hpp"

namespace game {

namespace {
constexpr float kRadiansPerDegree = 0.017453292f;

// Null when there is no battle manager or it has no mecha; both callers test for that.
PlayerController* Mecha() {
  return GameManagers::THIS ? GameManagers::THIS->player.Get() : nullptr;
}

// Where foes aim at the mecha: its first aim point, else its position.
Vector2 AimOf(const PlayerController& mecha) {
  if (!mecha.pointHitDames.empty())
    if (const GameObject* point = mecha.pointHitDames.front().Get()) return point->transform().position();
  return mecha.transform().position();
}

// Works from the absolute offset, so it can be repeated without harm: facing left, 1.5 becomes
// -1.5 and stays -1.5 on a second call.
void MirrorX(const Handle<GameObject>& child, bool right) {
  if (GameObject* object = child.Get()) {
    Vector2 local = object->transform().localPosition();
    local.x = right ? std::abs(local.x) : -std::abs(local.x);
    object->transform().SetLocalPosition(local);
  }
}

// Acts only on a change, so it can be asked every frame. To trigger an object anew it must be
// hidden first, as the melee combo does.
void Show(const Handle<GameObject>& object, bool on) {
  if (GameObject* o = object.Get(); o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

// The shares are per frame, since Decide draws again on each idle frame. With all three ready and
// the mecha far, r = 70 gives Destruction, 40 gives Bomb and 20 gives BusterOrRun; near, 40 gives
// BusterOrRun and 70 gives Destruction. Destruction wins outright when the bomb is not ready, even
// if the buster is. A near mecha never draws the bomb.
BossVuvuRurovozController::Choice BossVuvuRurovozController::Choose(bool destruction, bool bomb, bool buster,
                                                                    bool far, int r) {
  if (destruction) {
    if (!bomb) return Choice::Destruction;
    if (!buster) return far && r <= 50 ? Choice::Bomb : Choice::Destruction;
    if (far) return r >= 67 ? Choice::Destruction : r >= 34 ? Choice::Bomb : Choice::BusterOrRun;
    return r >= 51 ? Choice::Destruction : Choice::BusterOrRun;
  }
  if (bomb) {
    if (buster) return far && r <= 50 ? Choice::Bomb : Choice::Buster;
    return far ? Choice::Bomb : Choice::MeleeOrRun;
  }
  return buster ? Choice::BusterOrRun : Choice::MeleeOrRun;
}

const HitRuleTable& BossVuvuRurovozController::HitTable() {
  return HitRuleTable::Standard();
}

// ---- set-up ----

void BossVuvuRurovozController::Awake() {
  if (!skeletonAnimation) skeletonAnimation = GetComponent<SkeletonAnimation>();
  if (!rg2d) rg2d = GetComponent<Rigidbody2D>();
  if (!hurtFlashEffect) hurtFlashEffect = GetComponent<HurtFlashEffect>();
  // The bomb, the pillars and the creeping steps all hang on this subscription; without a skeleton
  // HandleEvent is not called.
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get())
    onEvent_ = skeleton->state().onEvent.Subscribe(
        gameObject(), [this](TrackEntry&, const AnimationEvent& event) { HandleEvent(event); });
}

void BossVuvuRurovozController::OnEnable() {
  if (const PlayerController* mecha = Mecha()) target = AimOf(*mecha);
  if (Text* name = txtBossName.Get()) name->text = kName;
  Show(panelHealth, true);

  // The cooldowns start full, so with the default times the first bomb comes no sooner than 6 s,
  // the buster 10 s and the destruction 14 s after enabling.
  timeDelaySkill_Flame_Bomb = timeCoolDownSkill_Flame_Bomb;
  timeDelaySkill_Flame_Buster = timeCoolDownSkill_Flame_Buster;
  timeDelaySkill_Falme_Destruction = timeCoolDownSkill_Flame_Destruction;
  // A skill cut short by death leaves its flag raised. If it stayed so, Decide would be held off
  // after the next enable.
  isDead = isWalk = isUseAnim_FlameBuster_End = false;
  isUseAnim_NormalAttack = isUseAnimFlameBomb = isUseAnimFlameBuster = isUseAnimFlameDestruction = false;

  level = BossRules::LevelOf(kBossIndex);
  const BossVuvuRurovozManager* manager = BossVuvuRurovozManager::THIS.Get();
  const BossVuvuRurovoz* data = manager ? manager->bossVuvuRurovozData : nullptr;
  if (!data || data->list_Level.empty()) {
    Log::Error("Vuvu Rurovoz: no level data; it fights with nothing");
    bossVuvuRurovozLevel = {};
  } else {
    const int last = static_cast<int>(data->list_Level.size()) - 1;
    if (level > last) Log::Error("Vuvu Rurovoz: no data for level ", level, "; level ", last, " is used");
    // With three entries, level 5 uses index 2 and a negative level uses index 0. The member level
    // keeps its unclamped value, which DelayDie later passes on for the experience.
    bossVuvuRurovozLevel = data->list_Level[static_cast<std::size_t>(std::clamp(level, 0, last))];
  }
  hpCur = hpRoot = bossVuvuRurovozLevel.hp;
  if (Image* bar = imgSliderHealthBoss.Get()) bar->fillAmount = 1;
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    skeleton->state().timeScale = 1;
    skeleton->SetFlipX(isFacingRight);
  }
  MirrorX(boxNormalAttack, isFacingRight);
  MirrorX(boxSkillBoss, isFacingRight);
  MirrorX(posThrowBomb, isFacingRight);
  Show(boxNormalAttack, false);
  Show(boxSkillBoss, false);
  // Forgets the last animation, so the first Move after enabling starts the run even if the boss
  // was running before.
  animCur.clear();
  flameSoundOn_ = false;
  BossRules::FollowBody(gameObject(), kCameraInfluenceH, kCameraInfluenceV);
}

// ---- each frame ----

void BossVuvuRurovozController::Update() {
  const PlayerController* mecha = Mecha();
  if (isDead || !mecha || mecha->isDeath) return;
  // The order matters: the rays and the choice below work from this frame's aim and cooldowns, and
  // the flame box is set last because BusterStep may just have changed animCur.
  target = AimOf(*mecha);
  CastRays();
  CountDownSkills(Time::deltaTime());
  if (isUseAnimFlameBuster)
    BusterStep(*mecha);
  else if (!isUseAnimFlameBomb && !isUseAnimFlameDestruction && !isUseAnim_NormalAttack)
    Decide();
  UpdateBoxes();
}

void BossVuvuRurovozController::CastRays() {
  const GameObject* originObject = posRaycast_FindPlayer.Get();
  const Vector2 origin = originObject ? originObject->transform().position() : transform().position();
  const Vector2 direction{isFacingRight ? 1.0f : -1.0f, 0};
  // The three casts share one single-entry buffer, so each overwrites the last. Only the returned
  // counts are kept, and they are used as hit or no hit.
  const std::span<RaycastHit2D> buffer(rayBuffer_);
  raycastHit2D_FindPlayer =
      Physics2D::Raycast(origin, direction, buffer, distance_Raycast_FindPlayer, layerMask_Player);
  raycastHit2D_Flame_Buster =
      Physics2D::Raycast(origin, direction, buffer, distance_Raycast_Flame_Buster, layerMask_Player);
  raycastHit2D_Damaged_by_FlameBuster = Physics2D::Raycast(
      origin, direction, buffer, distance_Raycast_Damaged_by_FlameBuster, layerMask_Player);
}

// A skill's own cooldown stands still while that skill runs. The routines refill it at their
// start, so the full wait begins only when the skill has ended. A value slightly below zero is
// fine, as Decide tests for <= 0.
void BossVuvuRurovozController::CountDownSkills(float dt) {
  if (timeDelaySkill_Flame_Bomb > 0 && !isUseAnimFlameBomb) timeDelaySkill_Flame_Bomb -= dt;
  if (timeDelaySkill_Flame_Buster > 0 && !isUseAnimFlameBuster) timeDelaySkill_Flame_Buster -= dt;
  if (timeDelaySkill_Falme_Destruction > 0 && !isUseAnimFlameDestruction)
    timeDelaySkill_Falme_Destruction -= dt;
}

void BossVuvuRurovozController::Decide() {
  const bool destruction = timeDelaySkill_Falme_Destruction <= 0;
  const bool bomb = timeDelaySkill_Flame_Bomb <= 0;
  const bool buster = timeDelaySkill_Flame_Buster <= 0;
  // Only the horizontal distance counts, and unlike the rays it also measures a mecha behind the
  // boss.
  const bool far = std::abs(target.x - transform().position().x) >= distance_Raycast_SkillFlameBomb;
  // Choose reads r only when the destruction or the bomb is ready, so otherwise no draw is made.
  const int r = destruction || bomb ? CreepRules::Uniform(0, 99) : 0;
  switch (Choose(destruction, bomb, buster, far, r)) {
    case Choice::Destruction:
      UseAnim_Flame_Destruction();
      break;
    case Choice::Bomb:
      UseAnim_Flame_Bomb();
      break;
    case Choice::Buster:
      UseAnim_Flame_Buster();
      break;
    case Choice::BusterOrRun:
      // The ray looks along the current facing, so a mecha behind the boss is missed; Move then
      // turns the boss round and a later frame can fire.
      if (raycastHit2D_Flame_Buster > 0)
        UseAnim_Flame_Buster();
      else
        Move();
      break;
    case Choice::MeleeOrRun:
      if (raycastHit2D_FindPlayer > 0)
        UseAnim_NormalAttack();
      else
        Move();
      break;
  }
}

// The flame box burns while the flame itself is out.
void BossVuvuRurovozController::UpdateBoxes() {
  // When a burst ends, animCur still names the flame animation for a while, so it is the relax
  // flag that closes the box then.
  const bool flaming = isUseAnimFlameBuster && !time_Relax_Skill_FlameBuster &&
                       (animCur == animFlameBuster_loop || animCur == animRun_Mix);
  Show(boxSkillBoss, flaming);
}

// ---- facing, animation, movement ----

void BossVuvuRurovozController::FindTarget() {
  // A mecha at exactly the same x counts as being on the right, here and in Walk, so the two never
  // turn the boss against each other.
  const bool right = !(transform().position().x > target.x);
  if (right != isFacingRight) Flip();
}

// The skeleton, both boxes and the throwing point must turn together, or the boss would strike and
// throw on the side it no longer faces.
void BossVuvuRurovozController::Flip() {
  isFacingRight = !isFacingRight;
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetFlipX(isFacingRight);
  MirrorX(boxNormalAttack, isFacingRight);
  MirrorX(boxSkillBoss, isFacingRight);
  MirrorX(posThrowBomb, isFacingRight);
}

void BossVuvuRurovozController::ClearAnim() {
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->ClearState();
}

// The name is recorded even without a skeleton, so the code that compares animCur still moves on.
void BossVuvuRurovozController::SetAnimation(int track, const std::string& name, bool loop) {
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get())
    skeleton->state().SetAnimation(track, name, loop);
  animCur = name;
}

// Runs on track 1 beside the body on track 0 and leaves animCur alone. ClearAnim comes before it
// where both are used, since clearing the state would take the effect away too.
void BossVuvuRurovozController::PlayFireEffect() {
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get())
    skeleton->state().SetAnimation(1, animEffectFire, true);
}

void BossVuvuRurovozController::SetVelocity(Vector2 velocity) {
  if (Rigidbody2D* body = rg2d.Get()) body->SetVelocity(velocity);
}

void BossVuvuRurovozController::Move() {
  speed = speed_Run;
  Walk();
  // Move runs every frame while the boss chases; without this test the run would restart each time
  // and stay at its beginning.
  if (animCur != animRun) {
    ClearAnim();
    PlayFireEffect();
    SetAnimation(0, animRun, true);
  }
}

void BossVuvuRurovozController::Walk() {
  const bool left = transform().position().x > target.x;
  // Left and facing right being equal means that the facing is wrong: both true is a mecha on the
  // left of a boss facing right, both false the reverse.
  if (left == isFacingRight) Flip();
  SetVelocity({(left ? -1.0f : 1.0f) * Time::deltaTime() * speed, 0});
}

// One slot for skills and death means that starting a routine stops the one before it; this is how
// Hurt cuts off a running skill.
void BossVuvuRurovozController::StartSlot(Routine routine) {
  if (slot_) StopRoutine(slot_);
  slot_ = StartRoutine(std::move(routine));
}

// ---- melee combo ----

void BossVuvuRurovozController::UseAnim_NormalAttack() {
  StartSlot(Delay_UseAnim_NormalAttack());
}

Routine BossVuvuRurovozController::Delay_UseAnim_NormalAttack() {
  damage = bossVuvuRurovozLevel.meleeAttackDamage;
  ClearAnim();
  // Holds Decide off from here until the last blow is done, so no other skill can start between
  // the blows.
  isUseAnim_NormalAttack = true;
  SetVelocity({});
  animCur = animNormalAttack_1;
  PlayFireEffect();
  SkeletonAnimation* skeleton = skeletonAnimation.Get();
  const AudioClip* clips[] = {&ac_FB_hit1, &ac_FB_hit_2, &ac_FB_hit_3};
  const std::string* blows[] = {&animNormalAttack_1, &animNormalAttack_2, &animNormalAttack_3};
  for (int i = 0; i < 3; ++i) {
    SoundBossManager::Play(*clips[i]);
    // Each blow strikes anew whoever stands in the box.
    Show(boxNormalAttack, false);
    Show(boxNormalAttack, true);
    // With no skeleton there is no animation to wait for, so the combo ends here and the box is
    // closed below.
    if (!skeleton) break;
    // The first blow plays on the body track; the later two play on track 1, where they replace
    // the fire effect.
    const Until done = WaitForComplete(skeleton->state().SetAnimation(i == 0 ? 0 : 1, *blows[i], false));
    co_await done;
  }
  Show(boxNormalAttack, false);
  isUseAnim_NormalAttack = false;
}

// ---- flame bomb ----

void BossVuvuRurovozController::UseAnim_Flame_Bomb() {
  StartSlot(Delay_Throw_Bomb());
}

Routine BossVuvuRurovozController::Delay_Throw_Bomb() {
  damage = bossVuvuRurovozLevel.flameBombImpactDamageDPS;
  FindTarget();
  animCur = animFlameBomb;
  SetVelocity({});
  ClearAnim();
  isUseAnimFlameBomb = true;
  timeDelaySkill_Flame_Bomb = timeCoolDownSkill_Flame_Bomb;
  // The aim is fixed as the throw begins. ThrowBomb, called later by the animation event, uses
  // this point, so a mecha that moves during the wind-up can get out of the way.
  vectorTarget = target;
  PlayFireEffect();
  SoundBossManager::Play(ac_Bomb_throw);
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    const Until done = WaitForComplete(skeleton->state().SetAnimation(0, animFlameBomb, false));
    co_await done;
  }
  ClearAnim();
  PlayFireEffect();
  SetAnimation(0, animIdle, true);
  isUseAnimFlameBomb = false;
}

// Runs on the throw event in the middle of Delay_Throw_Bomb. Without a manager or a bomb pool the
// animation plays on but nothing is thrown.
void BossVuvuRurovozController::ThrowBomb() {
  BossVuvuRurovozManager* manager = BossVuvuRurovozManager::THIS.Get();
  if (!manager || !manager->m_Bomb_Pool) return;
  const GameObject* hand = posThrowBomb.Get();
  const Vector2 origin = hand ? hand->transform().position() : transform().position();
  const Vector2 velocity = LaunchVelocity(vectorTarget, origin);
  BossVuvuRurovoz_Bomb_Object* bomb =
      manager->m_Bomb_Pool->Pop(BombInfor{origin, bossVuvuRurovozLevel.flameBombImpactDamageDPS});
  if (Rigidbody2D* body = bomb->rigidbody2D.Get()) body->SetVelocity(velocity);
}

// The lob at LaunchAngle that meets the aim; the bomb template falls at twice the world's
// gravity, which the lob's formula assumes. An aim above the launch line has no such lob: the
// bomb then flies as far as it would on level ground.
Vector2 BossVuvuRurovozController::LaunchVelocity(Vector2 aim, Vector2 origin) {
  TargetObjectTF = aim;
  const float d = std::abs(aim.x - origin.x);
  const float g = Physics2D::gravity().y;
  const float t = std::tan(LaunchAngle * kRadiansPerDegree);
  // Gravity is negative, and so is the divisor for an aim below the launch line, which makes the
  // square positive. With gravity -10, 45 degrees, d = 8 and an aim 2 lower: 64 * -10 / (-2 - 8) =
  // 64, so v = 8 and the launch is 8 across and 8 up.
  float square = d * d * g / ((aim.y - origin.y) - d * t);
  // The negated test also catches NaN, as when the aim is the origin itself. With gravity -10, 45
  // degrees, d = 4 and an aim 6 higher, the square is -160 / 2 = -80, so the level value 4 * 10 /
  // 1 = 40 is used and v is about 6.3.
  if (!(square > 0) || !std::isfinite(square)) square = t > 0 ? -d * g / t : 0;
  const float v = square > 0 ? std::sqrt(square) : 0;
  // The sign comes from the facing, which Delay_Throw_Bomb set towards the mecha before it fixed
  // the aim.
  return {isFacingRight ? v : -v, t * v};
}

// ---- flame destruction ----

void BossVuvuRurovozController::UseAnim_Flame_Destruction() {
  StartSlot(Delay_UseAnim_Flame_Destruction());
}

Routine BossVuvuRurovozController::Delay_UseAnim_Flame_Destruction() {
  isUseAnimFlameDestruction = true;
  // PlacePillar counts up from here on each pillar event, so the count must restart with every use
  // for the third pillar to be the large one.
  countDestruction = 0;
  damage = bossVuvuRurovozLevel.FlameDestructionDamage;
  SetVelocity({});
  timeDelaySkill_Falme_Destruction = timeCoolDownSkill_Flame_Destruction;
  FindTarget();
  ClearAnim();
  animCur = animFlameDestruction;
  PlayFireEffect();
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    const Until done = WaitForComplete(skeleton->state().SetAnimation(0, animFlameDestruction, false));
    co_await done;
  }
  isUseAnimFlameDestruction = false;
}

// Aims afresh at each event, so the pillars follow a mecha that moves during the skill. The x is
// the mecha's and the y the arena floor's, or the boss's own height if no floor point is set.
void BossVuvuRurovozController::PlacePillar() {
  FindTarget();
  ++countDestruction;
  BossVuvuRurovozManager* manager = BossVuvuRurovozManager::THIS.Get();
  if (!manager || !manager->m_Destruction_Pool) return;
  const GameObject* floor = manager->posDefault.Get();
  const float y = floor ? floor->transform().position().y : transform().position().y;
  manager->m_Destruction_Pool->Pop(DestructionInfor{
      {target.x, y}, countDestruction == kLargePillar ? kLargePillarScale : kPillarScale, damage});
}

// ---- flame buster ----

void BossVuvuRurovozController::UseAnim_Flame_Buster() {
  StartSlot(Delay_UseAnim_Flame_Buster());
}

// Each pass lasts 1 s of wind-up, 1.5 s of flame, 0.5 s of ending and 1.5 s of pause, but takes
// only two loop times off the budget. With the defaults it goes 6, 3, 0: two bursts in about 9 s.
// The loop time must be above zero, or the budget would never run out.
Routine BossVuvuRurovozController::Delay_UseAnim_Flame_Buster() {
  isUseAnimFlameBuster = true;
  damage = bossVuvuRurovozLevel.flameBusterDPS;
  SetVelocity({});
  time_Using_Skill_FlameBuster_Current = time_Using_Skill_FlameBuster;
  timeDelaySkill_Flame_Buster = timeCoolDownSkill_Flame_Buster;
  while (time_Using_Skill_FlameBuster_Current > 0) {
    ClearAnim();
    FindTarget();
    // The side this burst is aimed at; BusterStep creeps forward only while the mecha is still on
    // it.
    isFacing_Anim_FlameBuster = isFacingRight;
    SetVelocity({});
    time_Relax_Skill_FlameBuster = false;
    SetAnimation(1, animFlameBuster_ready, false);
    co_await Seconds(kBurstReadySeconds);

    StartFlameSound();
    SetAnimation(1, animFlameBuster_loop, true);
    co_await Seconds(timeLoop_Using_Skill_FlameBuster);

    FindTarget();
    time_Relax_Skill_FlameBuster = true;
    // Keeps BusterStep from replacing the ending with idle or run until its half second has
    // passed.
    isUseAnim_FlameBuster_End = true;
    SetVelocity({});
    PlayFireEffect();
    // Set directly and not through SetAnimation, so animCur keeps the flame's name and the pause
    // then sees a difference and starts idle or run.
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get())
      skeleton->state().SetAnimation(0, animFlameBuster_end, false);
    co_await Seconds(kBurstEndSeconds);

    isUseAnim_FlameBuster_End = false;
    time_Using_Skill_FlameBuster_Current -= timeLoop_Using_Skill_FlameBuster;
    co_await Seconds(timeLoop_Using_Skill_FlameBuster);
    time_Using_Skill_FlameBuster_Current -= timeLoop_Using_Skill_FlameBuster;
  }
  // From here Decide may choose again and the buster's cooldown begins to count.
  isUseAnimFlameBuster = false;
  StopFlameSound();
  isWalk = false;
  UpdateBoxes();
}

// The per-frame half of the buster: the routine sets the phases by its flags and animCur, and this
// picks movement and animation within them. In the pause the boss runs or stands, in the wind-up
// it waits, and in the flame it stands or creeps.
void BossVuvuRurovozController::BusterStep(const PlayerController& mecha) {
  if (time_Relax_Skill_FlameBuster) {
    if (isUseAnim_FlameBuster_End) return;
    StopFlameSound();
    const std::string* chosen = &animIdle;
    // In the pause the longer ray decides: a mecha within its reach ahead is chased at running
    // speed, otherwise the boss stands idle.
    if (raycastHit2D_Flame_Buster > 0) {
      speed = speed_Run;
      Walk();
      chosen = &animRun;
    } else {
      SetVelocity({});
    }
    if (animCur != *chosen) {
      ClearAnim();
      PlayFireEffect();
      SetAnimation(0, *chosen, true);
    }
    return;
  }
  if (animCur == animFlameBuster_ready) return;
  if (raycastHit2D_Damaged_by_FlameBuster == 0) {
    // Otherwise an animation event clears this flag, and an animation that has been swapped out
    // may not send it.
    isWalk = false;
    if (animCur != animFlameBuster_loop) {
      SetVelocity({});
      ClearAnim();
      StartFlameSound();
      SetAnimation(1, animFlameBuster_loop, true);
    }
    return;
  }
  speed = speed_Walk;
  // Walk turns the boss towards the mecha, so it is allowed only while the mecha is on the burst's
  // own side; otherwise the flame would swing round in mid-burst.
  const bool sameSide =
      (mecha.transform().position().x >= transform().position().x) == isFacing_Anim_FlameBuster;
  if (isWalk && sameSide)
    Walk();
  else if (!isWalk)
    SetVelocity({});
  // Two tracks are set at once, so animCur is written by hand below; UpdateBoxes needs that name
  // to keep the flame box open.
  if (sameSide && animCur != animRun_Mix) {
    ClearAnim();
    StartFlameSound();
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
      skeleton->state().SetAnimation(1, animRun_Mix, true);
      skeleton->state().SetAnimation(0, animFlameBuster_mix, true);
    }
    animCur = animRun_Mix;
  }
}

void BossVuvuRurovozController::StartFlameSound() {
  AudioSource* source = audioSource_FB.Get();
  if (!source) return;
  flameSoundOn_ = true;
  // A fade-out still in progress would pull the volume down against the new fade-in and stop the
  // sound at its end.
  Tweens::Kill(*source);
  source->clip = ac_flamethrower;
  source->loop = true;
  source->Play();
  // The tween outlives this call, so it holds a handle and looks the source up at each step in
  // case it has been destroyed.
  Handle<AudioSource> handle = source;
  Tweens::To([handle] { return handle ? handle->volume : 0.0f; },
             [handle](float v) {
               if (AudioSource* s = handle.Get()) s->volume = v;
             },
             1, kSoundFadeIn)
      .SetEase(Ease::Linear)
      .SetTarget(*source);
}

// Stopping an already stopping sound changes nothing, so the pauses may ask every frame.
void BossVuvuRurovozController::StopFlameSound() {
  AudioSource* source = audioSource_FB.Get();
  if (!source || !flameSoundOn_) return;
  // Cleared at once and not when the fade ends, so the next frame's call returns early instead of
  // starting the fade over.
  flameSoundOn_ = false;
  Tweens::Kill(*source);
  Handle<AudioSource> handle = source;
  Tweens::To([handle] { return handle ? handle->volume : 0.0f; },
             [handle](float v) {
               if (AudioSource* s = handle.Get()) s->volume = v;
             },
             0, kSoundFadeOut)
      .SetEase(Ease::Linear)
      .SetTarget(*source)
      .OnComplete([handle] {
        // The source is stopped only once the volume has reached 0, so the sound does not break
        // off abruptly.
        if (AudioSource* s = handle.Get()) s->Stop();
      });
}

// ---- animation events ----

void BossVuvuRurovozController::HandleEvent(const AnimationEvent& event) {
  // The names must match the events in the skeleton's animations exactly; an event with another
  // name is ignored.
  if (event.name == kEventPillar)
    PlacePillar();
  else if (event.name == kEventThrow)
    ThrowBomb();
  else if (event.name == kEventRunStart)
    isWalk = true;
  else if (event.name == kEventRunEnd)
    isWalk = false;
  else if (event.name == kEventBlow1)
    SoundBossManager::Play(ac_Blow_1);
  else if (event.name == kEventBlow2)
    SoundBossManager::Play(ac_Blow_2);
  else if (event.name == kEventBlow3)
    SoundBossManager::Play(ac_Blow_3);
}

// ---- hits and death ----

void BossVuvuRurovozController::OnTriggerEnter2D(Collider2D& other) {
  if (isDead) return;
  BossHit::OnContact(*this, other, HitTable());
}

void BossVuvuRurovozController::HitDame(float multiplier) {
  // The callback applies the damage it is handed and reports whether the boss is now dead.
  BossHit::Intake(multiplier, transform().position(), [this](float d) {
    Hurt(d);
    return isDead;
  });
}

void BossVuvuRurovozController::Hurt(float d) {
  if (isDead) return;
  // Damage equal to the health left already kills. The health is set to 0 first and the bar
  // redrawn with no damage, so 50 against 30 shows an empty bar and not -20.
  if (d >= hpCur) {
    hpCur = 0;
    SetShowHP(0);
    // Raised before the routine starts, so later hits and frames return early and the death runs
    // only once.
    isDead = true;
    SetVelocity({});
    Show(boxNormalAttack, false);
    Show(boxSkillBoss, false);
    StartSlot(DelayDie());
    return;
  }
  SetShowHP(d);
  if (HurtFlashEffect* flash = hurtFlashEffect.Get()) flash->Flash();
}

// Takes the damage and not the new health: 100 off 400 of 400 leaves 300 and a bar at 0.75. A full
// health of 0 gives an empty bar instead of a division by zero.
void BossVuvuRurovozController::SetShowHP(float d) {
  hpCur -= d;
  if (Image* bar = imgSliderHealthBoss.Get()) bar->fillAmount = hpRoot > 0 ? hpCur / hpRoot : 0;
}

Routine BossVuvuRurovozController::DelayDie() {
  if (TutCampaign* tutorial = TutCampaign::THIS.Get())
    if (BossRules::TutorialStage() == BossRules::kTutorialWorldClear && tutorial->isFirstVuvuRurovoz)
      tutorial->VuvuRurovozDie();
  SkeletonAnimation* skeleton = skeletonAnimation.Get();
  SkeletonAnimation* effect = skeletonDead.Get();
  // Slows both death animations; OnEnable sets the boss's own skeleton back to 1 for its next use.
  if (skeleton) skeleton->state().timeScale = kDeathTimeScale;
  if (effect) effect->state().timeScale = kDeathTimeScale;
  animCur = animDead;
  if (skeleton) {
    skeleton->ClearState();
    skeleton->state().SetAnimation(0, animDead, false);
  }
  SoundBossManager::Play(ac_Dead);
  if (effect) {
    effect->transform().SetPosition(transform().position());
    effect->ClearState();
    BossRules::PlayDeathEffect(*effect, *this, onDeadEvent_);
  }
  // Awarded before the wait, so the experience does not depend on the object staying active until
  // it is hidden.
  if (GameManagers* battle = GameManagers::THIS)
    battle->DestroyEnemyGetExp(BossRules::DeathExperience(kBossIndex, level));
  co_await Seconds(kHideSeconds);
  // This routine is about to end, so its handle is dropped first; the next StartSlot then has
  // nothing old to stop.
  slot_ = {};
  gameObject().SetActive(false);
}

}  // namespace game

/*
 * Runs a boss that jumps and shoots, and that shields itself, spins or surfs once those skills
 * have cooled down. Update refreshes the target and the timers and starts a move when none is
 * running. A move is a chain of routines and tweens: the routines share one slot, and the
 * isUseAnim flags hold Update back until the chain clears them. Shots leave when the skeleton
 * sends an event, and the flags decide which kind. Death sets isDead, which the tween callbacks
 * test before they start the next step.
 */
#include "game/bosses/ocean_man/BossRodezEduController.hpp"

#include <cmath>

#include "engine/anim/AnimationState.hpp"
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/TrackEntry.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/FollowCamera2D.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/HurtFlashEffect.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/bosses/BossHit.hpp"
#include "game/bosses/BossRules.hpp"
#include "game/bosses/SoundBossManager.hpp"
#include "game/bosses/ocean_man/BossRodezEduManager.hpp"
#include "game/bosses/ocean_man/BossRodezEdu_Pools.hpp"
#include "game/bosses/ocean_man/BossRodezEdu_Shield.hpp"
#include "game/bosses/ocean_man/BossRodezEdu_Typhoon.hpp"
#include "game/creeps/CreepRules.hpp"

namespace game {

namespace {
// Degrees in one radian: dividing by it turns degrees into radians, multiplying turns radians into
// degrees.
constexpr float kDegrees = 57.29578f;
constexpr int kShakePreset = 0;

PlayerController* Mecha() {
  return GameManagers::THIS ? GameManagers::THIS->player.Get() : nullptr;
}

// Where foes aim at the mecha: its first aim point, else its position.
Vector2 AimPoint(const PlayerController& mecha) {
  if (!mecha.pointHitDames.empty())
    if (const GameObject* point = mecha.pointHitDames.front().Get()) return point->transform().position();
  return mecha.transform().position();
}

// Callers that pass the boss's own position as the fallback make it stay where it is when an
// anchor is missing.
Vector2 PositionOf(const Handle<GameObject>& object, Vector2 fallback) {
  const GameObject* o = object.Get();
  return o ? o->transform().position() : fallback;
}

// The tween holds a handle and not the reference, since it may outlive the source; then it reads 0
// and writes nothing. Its target is the source, so it is separate from the moves that are tweened
// on the boss's transform.
Tween FadeVolume(AudioSource& source, float volume, float seconds) {
  Handle<AudioSource> held(&source);
  Tween fade = Tweens::To([held] { return held ? held->volume : 0.0f; },
                          [held](float v) {
                            if (held) held->volume = v;
                          },
                          volume, seconds);
  fade.SetTarget(source);
  return fade;
}

void Show(const Handle<GameObject>& object, bool on) {
  if (GameObject* o = object.Get()) o->SetActive(on);
}
}  // namespace

// ---- rules ----

bool BossRodezEduController::NeedsDraw(bool s, bool t, bool w) {
  // True just where Choose reads r: shield with typhoon, or typhoon with wave. Shield with wave
  // needs no draw, because the shield wins outright there. A case added to Choose that uses r must
  // be added here too.
  return (s && t) || (!s && t && w);
}

// The arguments say whether shield, typhoon and wave are ready. Over r from 0 to 99, three ready
// skills share it as 34 for the wave (0 to 33), 33 for the typhoon (34 to 66) and 33 for the
// shield (67 to 99). With two in the draw the first gets 51 and the second 49.
BossRodezEduController::Choice BossRodezEduController::Choose(bool s, bool t, bool w, int r) {
  if (s && t && w) return r < 34 ? Choice::Wave : r <= 66 ? Choice::Typhoon : Choice::Shield;
  if (s && t) return r <= 50 ? Choice::Typhoon : Choice::Shield;
  if (s) return Choice::Shield;
  if (t && w) return r <= 50 ? Choice::Wave : Choice::Typhoon;
  if (t) return Choice::Typhoon;
  if (w) return Choice::Wave;
  return Choice::Jump;
}

// The surf runs kSurfPast beyond the target but stops at the anchor, unless the target itself is
// outside it. If kSurfPast were 3 and the right anchor 20, a target at 15 gives 18, one at 18
// gives 20 and one at 22 gives 22. The left side mirrors this and also takes a target level with
// the boss.
float BossRodezEduController::SurfEnd(float tx, float bx, float left, float right) {
  if (tx > bx) return tx >= right ? tx : tx + kSurfPast < right ? tx + kSurfPast : right;
  return tx <= left ? tx : left < tx - kSurfPast ? tx - kSurfPast : left;
}

// Solves the arc for its horizontal speed v; the upward speed is v times the angle's tangent. The
// arc meets `to` when the shot falls at twice the world's gravity, so the shot's gravity scale has
// to agree. With gravity -10, a target 4 away at equal height and 45 degrees, square is 16 * -10 /
// -4 = 40, and both speeds are about 6.32.
Vector2 BossRodezEduController::LaunchVelocity(Vector2 to, Vector2 from, float launchAngle, bool facingRight) {
  const float d = std::fabs(to.x - from.x);
  const float g = Physics2D::gravity().y;
  const float t = std::tan(launchAngle / kDegrees);
  const float square = d * d * g / ((to.y - from.y) - d * t);
  // A target that no arc at this angle reaches would give no number at all; the lob then drops.
  float v = 0;
  // This fails when the target lies on or above the straight launch line, where the divisor is
  // zero or positive, and when it is straight above or below the origin, where d is 0.
  if (std::isfinite(square) && square > 0)
    v = std::sqrt(square);
  else
    Log::Warning("Rodez Edu: no lob at ", launchAngle, " degrees reaches (", to.x, ", ", to.y, ")");
  return {facingRight ? v : -v, t * v};
}

const HitRuleTable& BossRodezEduController::HitTable() {
  return HitRuleTable::Standard();
}

// ---- activation ----

void BossRodezEduController::Awake() {
  // Handles set beforehand are kept; the rigid body is taken from this object in any case.
  if (!skeletonAnimation) skeletonAnimation = GetComponent<SkeletonAnimation>();
  if (!hurtFlashEffect) hurtFlashEffect = GetComponent<HurtFlashEffect>();
  rg2d = GetComponent<Rigidbody2D>();
}

void BossRodezEduController::OnEnable() {
  // The subscription is held in onEvent_ and dropped in OnDisable, so a boss that is shown again
  // does not handle one event twice.
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get())
    onEvent_ = skeleton->state().onEvent.Subscribe(
        gameObject(), [this](TrackEntry&, const AnimationEvent& event) { HandleEvent(event); });
  if (const PlayerController* mecha = Mecha()) target = AimPoint(*mecha);
  if (Text* name = txtBossName.Get()) name->text = kName;
  Show(panelHealth, true);
  if (SkeletonAnimation* dead = skeletonDead.Get()) dead->gameObject().SetActive(false);

  // The timers start full, so the boss opens with jumps until the first cooldown has run out.
  timeDelaySkill_HydroShield = timeCoolDownSkill_HydroShield;
  timeDelaySkill_OceanWave = timeCoolDownSkill_OceanWave;
  timeDelaySkill_OceanTyphoon = timeCoolDownSkill_OceanTyphoon;

  levelBoss = BossRules::LevelOf(BossRodezEduManager::kBossIndex);
  const BossRodezEduManager* manager = BossRodezEduManager::THIS.Get();
  const BossRodezEdu* data = manager ? manager->bossRodezEduData : nullptr;
  if (!data || data->list_Level.empty()) {
    Log::Error("Rodez Edu: no level data; it fights with nothing");
    bossRodezEduLevelCurrent = {};
  } else {
    if (levelBoss >= static_cast<int>(data->list_Level.size()))
      Log::Error("Rodez Edu: no data for level ", levelBoss, "; the last level's is used");
    const int last = static_cast<int>(data->list_Level.size()) - 1;
    // The level is a zero-based index, held to the last entry: with three levels, a levelBoss of 5
    // uses index 2.
    bossRodezEduLevelCurrent = data->list_Level[static_cast<std::size_t>(std::min(levelBoss, last))];
  }
  hpCur = hpRoot = bossRodezEduLevelCurrent.HP;
  if (Image* bar = imgSliderHealthBoss.Get()) bar->fillAmount = 1;

  // A boss that was hidden in the middle of a move would otherwise come back with Update still
  // held by that move's flags.
  isUseAnim_HydroShield_Shoot = isUseAnim_NormalAttack = isUseAnim_HydroShield = isUseAnim_OceanWave =
      isUseAnim_OceanTyphoon = isRunning_Anim_OceanTyphoon = isJump = isDead = isUseAnim_Jump = false;
  // SetAnimation skips a name equal to animCur, so a name left from the last fight could keep the
  // new one from playing.
  animCur.clear();
  if (BossRodezEdu_Shield* shield = bossRodezEdu_Shield.Get()) shield->gameObject().SetActive(false);
  if (BossRodezEdu_Typhoon* area = bossRodezEdu_Typhoon.Get()) area->gameObject().SetActive(false);
  ShowWaveBox(false);
  if (Rigidbody2D* body = rg2d.Get()) {
    // Lifts the full freeze of an earlier death and the height lock of the sky shots; only the
    // rotation stays locked.
    body->SetConstraints(kConstraintsNone);
    body->SetConstraints(kFreezeRotation);
  }
  Restart(Delay_Appear());
  BossRules::FollowBody(gameObject());
}

void BossRodezEduController::OnDisable() {
  if (slot_) StopRoutine(slot_);
  // A move's callback starts the next routine, so a tween left running would go on with the fight
  // on a hidden boss.
  Tweens::Kill(transform());
  onEvent_.Reset();
}

// The single slot means a new step ends the one before, so two steps do not drive the skeleton
// against each other. Tweens are not in the slot and need their own Kill.
void BossRodezEduController::Restart(Routine routine) {
  if (slot_) StopRoutine(slot_);
  slot_ = StartRoutine(std::move(routine));
}

Routine BossRodezEduController::Delay_Appear() {
  // While this is set, Update does nothing and hits are ignored. It is cleared only after the
  // landing animation, so the boss can neither act nor be hurt before it has arrived.
  isAppear = true;
  co_await Seconds(kAppearDelay);
  transform().SetPosition(PositionOf(BossRodezEduManager::THIS ? BossRodezEduManager::THIS->RightPos : nullptr,
                                     transform().position()));
  const Until landed = WaitForComplete(Play(0, animOceanWave_end, false));
  co_await landed;
  isAppear = false;
}

// ---- each step and frame ----

void BossRodezEduController::FixedUpdate() {
  const GameObject* check = groundCheck.Get();
  // Without a groundCheck the boss counts as airborne, and since Update asks for ground before a
  // jump, it then does not jump.
  ground = check &&
           Physics2D::OverlapCircle(check->transform().position(), groundRatio, layerMask_Ground) != nullptr;
}

// The target and the timers are refreshed before the flags are tested, so both stay current during
// a move. They stand still while the boss appears or is dead, and while the mecha is gone or dead.
void BossRodezEduController::Update() {
  if (isDead || isAppear) return;
  const PlayerController* mecha = Mecha();
  if (!mecha || mecha->isDeath) return;
  target = AimPoint(*mecha);
  TickTimers(Time::deltaTime());
  if (isUseAnim_NormalAttack && !isUseAnim_HydroShield) return;
  // Under the shield the boss repeats jump and volley: each time the flags of the last volley are
  // cleared and it stands on the ground, it jumps again.
  if (isUseAnim_HydroShield) {
    // The shield's own timer stands still and no other skill starts until it breaks.
    if (!isUseAnim_Jump && !isJump && !isUseAnim_HydroShield_Shoot && ground) UseAnim_Jump();
    return;
  }
  if (isUseAnim_OceanTyphoon || isUseAnim_OceanWave || isUseAnim_Jump) return;
  Choose();
}

// A skill refills its timer when it starts, and the timer waits while the skill runs, so the
// cooldown counts from the skill's end. With a cooldown of 10 seconds, a typhoon that takes 6 is
// ready again 16 seconds after it began.
void BossRodezEduController::TickTimers(float dt) {
  if (timeDelaySkill_HydroShield > 0 && !isUseAnim_HydroShield) timeDelaySkill_HydroShield -= dt;
  if (timeDelaySkill_OceanTyphoon > 0 && !isUseAnim_OceanTyphoon) timeDelaySkill_OceanTyphoon -= dt;
  if (timeDelaySkill_OceanWave > 0 && !isUseAnim_OceanWave) timeDelaySkill_OceanWave -= dt;
}

void BossRodezEduController::Choose() {
  const bool s = timeDelaySkill_HydroShield <= 0, t = timeDelaySkill_OceanTyphoon <= 0,
             w = timeDelaySkill_OceanWave <= 0;
  const int r = NeedsDraw(s, t, w) ? CreepRules::Uniform(0, 99) : 0;
  switch (Choose(s, t, w, r)) {
    case Choice::Wave:
      UseAnim_Ocean_Wave();
      break;
    case Choice::Typhoon:
      UseAnim_Ocean_Typhoon();
      break;
    case Choice::Shield:
      UseAnim_Hydroshield();
      break;
    case Choice::Jump:
      // In the air nothing starts, and Update tries again on the next frame.
      if (!isJump && ground) UseAnim_Jump();
      break;
    case Choice::Nothing:
      break;
  }
}

// ---- facing and animation ----

void BossRodezEduController::FindTarget() {
  // A target exactly level with the boss counts as being on the right.
  const bool right = !(transform().position().x > target.x);
  if (right != isFacingRight) Flip();
}

void BossRodezEduController::Flip() {
  isFacingRight = !isFacingRight;
  // The unflipped art looks left, so the flip is on while the boss faces right.
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetFlipX(isFacingRight);
}

// The sky shots land ahead of the boss on the side it faces. When it hangs slightly outside an
// anchor, it turns inward whatever the target does, so that the shots fall into the arena;
// elsewhere it faces the target.
void BossRodezEduController::FindTarget_OceanWave_OnSky() {
  const BossRodezEduManager* manager = BossRodezEduManager::THIS.Get();
  const float bx = transform().position().x;
  const float left = PositionOf(manager ? manager->leftPos : nullptr, {}).x;
  const float right = PositionOf(manager ? manager->RightPos : nullptr, {}).x;
  if (std::fabs(left - bx) <= kSkyEdge && bx < left) {
    if (!isFacingRight) Flip();
  } else if (std::fabs(right - bx) <= kSkyEdge && bx > right) {
    if (isFacingRight) Flip();
  } else {
    FindTarget();
  }
}

// Does nothing when animCur already has this name, and otherwise clears every track first. Play
// does not touch animCur, so routines that call Play directly set animCur themselves to keep this
// test right.
void BossRodezEduController::SetAnimation(const std::string& name, bool loop, int track) {
  if (name == animCur) return;
  ClearAnim();
  Play(track, name, loop);
  animCur = name;
}

void BossRodezEduController::ClearAnim() {
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->ClearState();
}

void BossRodezEduController::ClearAnim_Layer(int track) {
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->state().ClearTrack(track);
}

std::shared_ptr<TrackEntry> BossRodezEduController::Play(int track, const std::string& name, bool loop) {
  SkeletonAnimation* skeleton = skeletonAnimation.Get();
  // Without a skeleton a wait on the entry goes on at once.
  return skeleton ? skeleton->state().SetAnimation(track, name, loop) : nullptr;
}

void BossRodezEduController::Ghost(bool on) {
  Show(skeletonGhost, on);
}

void BossRodezEduController::Still() {
  if (Rigidbody2D* body = rg2d.Get()) body->SetVelocity({});
}

void BossRodezEduController::ShowWaveBox(bool on) {
  Show(waveBox, on);
}

// ---- jump and volley ----

void BossRodezEduController::UseAnim_Jump() {
  isJump = isUseAnim_Jump = true;
  Restart(DelayJump());
}

// Winds up, then leaps. Under the shield, track 0 carries the body's movement and track 1 the
// shield's look, so both must be set again after each ClearAnim.
Routine BossRodezEduController::DelayJump() {
  animCur = animJump_ready;
  if (isUseAnim_HydroShield) {
    ClearAnim_Layer(0);
    Play(1, animHydroShield_Mix, true);
  } else {
    ClearAnim();
  }
  const Until ready = WaitForComplete(Play(0, animJump_ready, false));
  co_await ready;
  SoundBossManager::Play(ac_Jump);
  if (isUseAnim_HydroShield) {
    ClearAnim();
    Play(0, animJump, true);
    Play(1, animHydroShield_Mix, true);
  } else {
    SetAnimation(animJump, true, 0);
  }
  // The landing point is chosen after the wind-up, from the target that Update has kept current
  // meanwhile.
  targetPos = PositionJump();
  Jump(targetPos);
}

void BossRodezEduController::Jump(Vector2 to) {
  if (!isUseAnim_HydroShield) Ghost(true);
  // The time grows with the distance, so short and long jumps travel at the same pace.
  const float seconds = Vector2::Distance(transform().position(), to) * kSecondsPerUnit;
  Tweens::Jump(transform(), to, kJumpPower, 1, seconds).SetEase(Ease::Linear).OnComplete([this] {
    if (!isDead) Landed();
  });
}

// The jump's flags stay set here: the jump and the volley after it are one move, and the volley's
// end clears them.
void BossRodezEduController::Landed() {
  if (isUseAnim_HydroShield) {
    ClearAnim();
    Play(0, animIdle, true);
    Play(1, animHydroShield_Mix, true);
  } else {
    SetAnimation(animIdle, true, 0);
  }
  // Speed the body gathered during the tween would carry it on after the landing.
  Still();
  Ghost(false);
  UseAnim_NormalAttack();
}

// Picks a landing spot on the far side of the arena, distanceOffset away from the target where
// there is room. It looks between the far anchor and the midpoint from the boss to that anchor,
// and falls back to the anchor itself when the target leaves no space.
Vector2 BossRodezEduController::PositionJump() const {
  const BossRodezEduManager* manager = BossRodezEduManager::THIS.Get();
  const Vector2 at = transform().position();
  const Vector2 leftAnchor = PositionOf(manager ? manager->leftPos : nullptr, at);
  const Vector2 rightAnchor = PositionOf(manager ? manager->RightPos : nullptr, at);
  const float bx = at.x, l = leftAnchor.x, r = rightAnchor.x, tx = target.x, o = distanceOffset;
  float x = 0;
  if (std::fabs(bx - l) < std::fabs(bx - r)) {
    // With anchors 0 and 20, the boss at 2 and an offset of 3, h is 9 and the midpoint 11. A
    // target at 18 gives 11 to 15, one at 5 gives 11 to 20, and one at 12 gives 15 to 20.
    const float h = std::fabs(bx - r) / 2;
    if (bx + h < tx - o)
      x = BossRules::Uniform(bx + h, tx - o);
    else if (bx + h > tx + o)
      x = BossRules::Uniform(bx + h, r);
    else if (tx + o < r)
      x = BossRules::Uniform(tx + o, r);
    else
      return rightAnchor;
  } else {
    // The mirror case, also used when both anchors are equally far. With the boss at 18 the
    // midpoint is 9: a target at 2 gives 5 to 9, one at 15 gives 0 to 9, and one at 10 gives 0 to
    // 7.
    const float h = std::fabs(bx - l) / 2;
    if (tx + o < bx - h)
      x = BossRules::Uniform(tx + o, bx - h);
    else if (bx - h < tx - o)
      x = BossRules::Uniform(l, bx - h);
    else if (tx - o > l)
      x = BossRules::Uniform(l, tx - o);
    else
      return leftAnchor;
  }
  return {x, at.y};
}

void BossRodezEduController::UseAnim_NormalAttack() {
  Restart(Delay_UseAnim_NormalAttack());
}

Routine BossRodezEduController::Delay_UseAnim_NormalAttack() {
  FindTarget();
  isUseAnim_NormalAttack = true;
  animCur = animNormalAttack;
  if (!isUseAnim_HydroShield) {
    ClearAnim();
    FindTarget();
    // The shot itself comes from the animation's attack event, not from this loop. kVolleySpacing
    // therefore has to leave each play enough time to reach its event before the next play
    // replaces it.
    for (int i = 0; i < kVolleyShots; ++i) {
      Play(1, animNormalAttack, false);
      co_await Seconds(kVolleySpacing);
    }
    // animCur still names the attack, so this call goes through and also clears the attack from
    // track 1.
    SetAnimation(animIdle, true, 0);
  } else {
    ClearAnim_Layer(0);
    animCur = animHydroShield_Mix;
    FindTarget();
    Play(1, animHydroShield_Mix, true);
    co_await LobVolley();
    ClearAnim_Layer(0);
    Play(0, animIdle, true);
  }
  co_await Seconds(time_Wait_After_Shoot);
  // Clearing the flags after the pause is what lets Update choose again. The shield's own flag is
  // left alone, so a shielded boss goes on with its jumps.
  isUseAnim_HydroShield_Shoot = isUseAnim_NormalAttack = isJump = isUseAnim_Jump = false;
}

// The landing points are set once for the whole volley, at the boss's own height and on the
// target's side. With the boss at 10 and an offset of 4, a target on the left gives x 6.
void BossRodezEduController::LobTargets(std::array<Vector2, kVolleyShots>& out) const {
  const Vector2 at = transform().position();
  const float s = target.x > at.x ? 1.0f : -1.0f;
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = {at.x + kLobOffsets[i] * s, at.y};
}

// Three lobs, one per play of the shielded attack, whose "Attack" fires at the current target.
Routine BossRodezEduController::LobVolley() {
  std::array<Vector2, kVolleyShots> lobs{};
  LobTargets(lobs);
  for (const Vector2 lob : lobs) {
    // HandleEvent reads this slot when the attack event arrives, so it has to be written before
    // the animation starts.
    listPaths[1] = lob;
    const Until thrown = WaitForComplete(Play(0, animNormalAttack_HydroShield, false));
    co_await thrown;
  }
}

Vector2 BossRodezEduController::GetVelocity(Vector2 targetPoint, Vector2 origin) {
  TargetObjectTF = targetPoint;
  return LaunchVelocity(targetPoint, origin, LaunchAngle, isFacingRight);
}

// ---- animation events and shots ----

void BossRodezEduController::HandleEvent(const AnimationEvent& event) {
  // The shield object appears when the raising animation reaches its buff event, not when the
  // skill starts.
  if (event.name == kBuffEvent) {
    if (BossRodezEdu_Shield* shield = bossRodezEdu_Shield.Get()) shield->gameObject().SetActive(true);
    return;
  }
  if (event.name != kAttackEvent) return;
  // The shield is tested first because a volley under it sets isUseAnim_NormalAttack as well; in
  // another order the boss would shoot straight instead of lobbing.
  if (isUseAnim_HydroShield) {
    SoundBossManager::Play(ac_Shoot);
    const Vector2 from = PositionOf(posFire_Skill_Shield, transform().position());
    FireBullet(from, kLobGravityScale, GetVelocity(listPaths[1], from), false);
  } else if (isUseAnim_OceanWave) {
    const Vector2 from = PositionOf(posFire_Skill_Wave, transform().position());
    // countBullet is the number of the sky shot in progress, and the remainder keeps it inside the
    // surge count.
    const Vector2 direction = listPos_Fire_Skill_Wave[static_cast<std::size_t>(countBullet) % kWaveSurges] - from;
    SoundBossManager::Play(ac_Shoot);
    FireBullet(from, 0, direction.Normalized() * kShotSpeed, true);
  } else if (isUseAnim_NormalAttack) {
    // The boss turns before each shot, so the muzzle position read below is already on the right
    // side.
    FindTarget();
    SoundBossManager::Play(ac_Shoot);
    const Vector2 from = PositionOf(posFire_Normal, transform().position());
    const Vector2 direction = Vector2{target.x, target.y + kAimAbove} - from;
    FireBullet(from, 0, direction.Normalized() * kShotSpeed, true);
  }
}

void BossRodezEduController::FireBullet(Vector2 at, float gravityScale, Vector2 velocity, bool turnToVelocity) {
  BossRodezEduManager* manager = BossRodezEduManager::THIS.Get();
  BossRodezEdu_Bullet_Pool* pool = manager ? manager->m_Bullet_Pool : nullptr;
  if (!pool) return;
  BossRodezEdu_Bullet_Object* bullet = pool->Pop({at, bossRodezEduLevelCurrent.Damage});
  // The bullet's art points up at rotation 0, hence the 90 degrees: a shot flying right has angle
  // 0 and is turned to -90, one flying straight up stays at 0. Lobs are not turned this way.
  if (turnToVelocity && bullet->transform)
    bullet->transform->SetRotation(std::atan2(velocity.y, velocity.x) * kDegrees - 90);
  if (Rigidbody2D* body = bullet->rigidbody2D.Get()) {
    body->SetGravityScale(gravityScale);
    body->SetVelocity(velocity);
  }
}

// ---- hydro shield ----

void BossRodezEduController::UseAnim_Hydroshield() {
  Restart(Delay_UseAnim_HydroShield());
}

Routine BossRodezEduController::Delay_UseAnim_HydroShield() {
  FindTarget();
  isUseAnim_HydroShield = true;
  ClearAnim();
  animCur = animHydroShield_Start;
  // Keeps Update from starting a jump while the shield is raised and the first volley is thrown;
  // the last line of this routine clears it.
  isUseAnim_HydroShield_Shoot = true;
  timeDelaySkill_HydroShield = timeCoolDownSkill_HydroShield;
  SoundBossManager::Play(ac_ShieldCreate);
  const Until raised = WaitForComplete(Play(0, animHydroShield_Start, false));
  co_await raised;
  ClearAnim();
  FindTarget();
  Play(1, animHydroShield_Mix, true);
  co_await LobVolley();
  ClearAnim_Layer(0);
  Play(0, animIdle, true);
  co_await Seconds(time_Wait_After_Shoot);
  // isUseAnim_HydroShield stays set, so from here Update goes on with shielded jumps instead of
  // choosing a skill.
  isUseAnim_HydroShield_Shoot = isJump = isUseAnim_Jump = false;
}

// ---- ocean typhoon ----

void BossRodezEduController::UseAnim_Ocean_Typhoon() {
  Restart(Delay_UseAnim_Ocean_Typhoon());
}

Routine BossRodezEduController::Delay_UseAnim_Ocean_Typhoon() {
  isUseAnim_OceanTyphoon = true;
  damage = bossRodezEduLevelCurrent.OceanTyphoon_DPS;
  timeDelaySkill_OceanTyphoon = timeCoolDownSkill_OceanTyphoon;
  ClearAnim();
  // The boss may already have animIdle as animCur, and the skeleton was just cleared. Putting
  // another name here makes the next SetAnimation play idle instead of skipping it.
  animCur = animOceanTyphoon_Warning;
  SetAnimation(animIdle, true, 0);
  SoundBossManager::Play(ac_Warning);
  const Until warned = WaitForComplete(Play(1, animOceanTyphoon_Warning, false));
  co_await warned;
  // Too far from the target, the boss first jumps to the target's x at ground height, and the
  // landing callback starts the spin. This routine ends there, since the callback takes over the
  // slot. When near enough, it spins on the spot.
  if (Vector2::Distance(transform().position(), target) > kTyphoonReach) {
    const BossRodezEduManager* manager = BossRodezEduManager::THIS.Get();
    const float groundY = PositionOf(manager ? manager->leftPos : nullptr, transform().position()).y;
    Jump_Wave_Typhoon({target.x, groundY});
    co_return;
  }
  co_await Delay_Loop_Anim_Ocean_Typhoon();
}

void BossRodezEduController::Jump_Wave_Typhoon(Vector2 to) {
  Ghost(true);
  const float seconds = Vector2::Distance(transform().position(), to) * kSecondsPerUnit;
  Tweens::Jump(transform(), to, kJumpPower, 1, seconds).SetEase(Ease::Linear).OnComplete([this] {
    if (isDead) return;
    Still();
    Ghost(false);
    Restart(Delay_Loop_Anim_Ocean_Typhoon());
  });
}

Routine BossRodezEduController::Delay_Loop_Anim_Ocean_Typhoon() {
  ClearAnim();
  // OnTriggerEnter2D ignores hits while this is set, so the boss cannot be hurt while it spins.
  isRunning_Anim_OceanTyphoon = true;
  // The area is there only while the typhoon spins.
  if (BossRodezEdu_Typhoon* area = bossRodezEdu_Typhoon.Get()) {
    area->gameObject().SetActive(true);
    area->DecreaseSpeed_Player();
  }
  if (auto* camera = engine().FindObjectOfType<FollowCamera2D>()) camera->Shake(kShakePreset);
  Set_Sound_OceanWave(ac_Typhoon);
  const Until started = WaitForComplete(Play(0, animOceanTyphoon_start, false));
  co_await started;
  SetAnimation(animOceanTyphoon, true, 0);
  co_await Seconds(timeLoop_Skill_Typhoon);
  const Until ended = WaitForComplete(Play(0, animOceanTyphoon_end, false));
  co_await ended;
  Stop_Sound_OceanWave();
  isRunning_Anim_OceanTyphoon = false;
  if (BossRodezEdu_Typhoon* area = bossRodezEdu_Typhoon.Get()) area->gameObject().SetActive(false);
  co_await Delay_Stun_AfterSkill_Typhoon();
}

// The stun is the player's opening: the spin's flag is already off, so hits count again, while
// isUseAnim_OceanTyphoon still holds Update back until the stun is over.
Routine BossRodezEduController::Delay_Stun_AfterSkill_Typhoon() {
  ClearAnim();
  SetAnimation(animStun, true, 0);
  co_await Seconds(timeStun_Skill_Typhoon);
  isUseAnim_OceanTyphoon = false;
}

// The spin and the surf share this one source; each passes its own clip, and the volume rises to 1
// over kSoundIn seconds.
void BossRodezEduController::Set_Sound_OceanWave(const AudioClip& clip) {
  AudioSource* source = audioSource_OM.Get();
  if (!source) return;
  FadeVolume(*source, 1, kSoundIn);
  source->clip = clip;
  source->Play();
  source->loop = true;
}

void BossRodezEduController::Stop_Sound_OceanWave() {
  AudioSource* source = audioSource_OM.Get();
  if (!source) return;
  // The source stops only after the fade, and the handle covers the case that it is gone by then.
  FadeVolume(*source, 0, kSoundOut).OnComplete([held = Handle<AudioSource>(source)] {
    if (held) held->Stop();
  });
}

// ---- ocean wave ----

void BossRodezEduController::UseAnim_Ocean_Wave() {
  if (slot_) StopRoutine(slot_);
  // Surges count from 1. Each one goes to an anchor, surfs past the target, rises, shoots from the
  // air and drops; the drop's callback begins the next.
  numWave_Cur = 1;
  isUseAnim_OceanWave = true;
  damage = bossRodezEduLevelCurrent.OceanWaveDamage;
  timeDelaySkill_OceanWave = timeCoolDownSkill_OceanWave;
  UseAnim_Ocean_Wave_Element();
}

void BossRodezEduController::UseAnim_Ocean_Wave_Element() {
  Restart(DelayJump_Root());
}

// The first surge takes the anchor farther from the target and later ones swap sides. With anchors
// 5 and 33 and a target at 10, the distances are 5 and 23, so it goes right. Each later call flips
// the side, so it must be called once per surge.
Vector2 BossRodezEduController::PositionJump_OceanWave() {
  const BossRodezEduManager* manager = BossRodezEduManager::THIS.Get();
  const Vector2 at = transform().position();
  const Vector2 leftAnchor = PositionOf(manager ? manager->leftPos : nullptr, at);
  const Vector2 rightAnchor = PositionOf(manager ? manager->RightPos : nullptr, at);
  if (numWave_Cur <= 1)
    isPositionLeft = std::fabs(target.x - leftAnchor.x) > std::fabs(target.x - rightAnchor.x);
  else
    isPositionLeft = !isPositionLeft;
  return isPositionLeft ? leftAnchor : rightAnchor;
}

Routine BossRodezEduController::DelayJump_Root() {
  animCur = animJump_ready;
  ClearAnim();
  targetPos = PositionJump_OceanWave();
  SetAnimation(animIdle, false, 0);
  const float d = Vector2::Distance(transform().position(), targetPos);
  // When the anchor is already close, the boss slides there instead of jumping; both ways end in
  // Surf.
  if (d <= kNearSurge) {
    co_await NextFixedStep();
    SetAnimation(animOceanWave_ready, false, 0);
    Ghost(true);
    Tweens::MoveX(transform(), targetPos.x, kSlideSeconds).SetEase(Ease::Linear).OnComplete([this] {
      if (isDead) return;
      SetAnimation(animIdle, true, 0);
      Restart(Delay_Anim_Jump_Hiden_Near());
    });
    co_return;
  }
  const Until ready = WaitForComplete(Play(0, animJump_ready, false));
  co_await ready;
  SoundBossManager::Play(ac_Jump);
  SetAnimation(animJump, true, 0);
  Ghost(true);
  Tweens::Jump(transform(), targetPos, kJumpPower, 1, d * kSecondsPerUnit).SetEase(Ease::Linear).OnComplete([this] {
    if (isDead) return;
    SetAnimation(animIdle, true, 0);
    Restart(Delay_Anim_Jump_Hiden());
  });
}

Routine BossRodezEduController::Delay_Anim_Jump_Hiden_Near() {
  FindTarget();
  animCur = animOceanWave_ready;
  co_await NextFixedStep();
  Surf();
}

Routine BossRodezEduController::Delay_Anim_Jump_Hiden() {
  FindTarget();
  animCur = animOceanWave_ready;
  ClearAnim();
  if (std::shared_ptr<TrackEntry> entry = Play(1, animOceanWave_ready, true))
    entry->SetTrackTime(timeStart_Skill_Ocean_Wave_Fly_Root);
  // Together with the track time set above, this plays only the part of the clip between start and
  // stop: from 0.5 to 1.2 the wait is 0.7 seconds.
  co_await Seconds(timeStop_Skill_Ocean_Wave_Fly_Root - timeStart_Skill_Ocean_Wave_Fly_Root);
  Surf();
}

// The target is read once at the start, so the mecha can still get out of the way. The wave box is
// on just for the run, and the callback switches it off before the next step.
void BossRodezEduController::Surf() {
  Ghost(false);
  FindTarget();
  Set_Sound_OceanWave(ac_Surf);
  SetAnimation(animOceanWave, true, 0);
  ShowWaveBox(true);
  const BossRodezEduManager* manager = BossRodezEduManager::THIS.Get();
  const float bx = transform().position().x, tx = target.x;
  const float left = PositionOf(manager ? manager->leftPos : nullptr, transform().position()).x;
  const float right = PositionOf(manager ? manager->RightPos : nullptr, transform().position()).x;
  Tweens::MoveX(transform(), SurfEnd(tx, bx, left, right), std::fabs(tx - bx) / speed_Skill_Wave)
      .SetEase(Ease::Linear)
      .OnComplete([this] {
        Stop_Sound_OceanWave();
        ShowWaveBox(false);
        UseAnim_Ocean_Wave_FlyAndShoot();
      });
}

void BossRodezEduController::UseAnim_Ocean_Wave_FlyAndShoot() {
  if (isDead) return;
  FindTarget();
  Restart(Delay_Fly_Skill_Ocean());
}

Routine BossRodezEduController::Delay_Fly_Skill_Ocean() {
  ClearAnim();
  animCur = animOceanWave_end;
  Play(0, animOceanWave_end_mix, false);
  if (std::shared_ptr<TrackEntry> entry = Play(1, animOceanWave_end, false))
    entry->SetTrackTime(timeStart_Skill_Ocean_Wave_Fly_Shoot);
  co_await Seconds(timeStop_Skill_Ocean_Wave_Fly_Shoot - timeStart_Skill_Ocean_Wave_Fly_Shoot);
  ClearAnim();
  const Until ready = WaitForComplete(Play(1, animJump_ready, false));
  co_await ready;
  SoundBossManager::Play(ac_Jump);
  Play(2, animJump, true);
  Tweens::MoveY(transform(), transform().position().y + kRise, kRiseSeconds)
      .SetEase(Ease::Linear)
      .OnComplete([this] {
        if (!isDead) Restart(DelayShootInSky());
      });
}

Routine BossRodezEduController::DelayShootInSky() {
  // Keeps gravity from pulling the boss down while it shoots; the tween at the end of the routine
  // brings it back to the ground.
  if (Rigidbody2D* body = rg2d.Get()) body->SetConstraints(kFreezePositionY);
  ClearAnim();
  animCur = animAttack_Inair;
  FindTarget_OceanWave_OnSky();
  const BossRodezEduManager* manager = BossRodezEduManager::THIS.Get();
  const float groundY = PositionOf(manager ? manager->leftPos : nullptr, transform().position()).y;
  const float bx = transform().position().x, s = isFacingRight ? 1.0f : -1.0f;
  // The points must be ready before the first shot, because HandleEvent picks one of them by
  // countBullet when the attack event comes.
  for (std::size_t i = 0; i < listPos_Fire_Skill_Wave.size(); ++i)
    listPos_Fire_Skill_Wave[i] = {bx + kSkyOffsets[i] * s, groundY};
  for (int i = 0; i < kWaveSurges; ++i) {
    countBullet = i;
    const Until shot = WaitForComplete(Play(2, animAttack_Inair, false));
    co_await shot;
  }
  co_await Seconds(kShotPause);
  SoundBossManager::Play(ac_Jump);
  Play(2, animJump, true);
  Tweens::MoveY(transform(), groundY, kFallSeconds).OnComplete([this] {
    if (isDead) return;
    ClearAnim();
    // As the count starts at 1, the skill makes exactly kWaveSurges surges; with 3, the landings
    // of surges 1 and 2 start another one. After the last, clearing the flag gives control back to
    // Update.
    if (numWave_Cur < kWaveSurges) {
      ++numWave_Cur;
      UseAnim_Ocean_Wave_Element();
    } else {
      isUseAnim_OceanWave = false;
    }
  });
}

// ---- hits and death ----

void BossRodezEduController::OnTriggerEnter2D(Collider2D& other) {
  // Shield, spin and appearance each make the boss untouchable, and a dead boss takes no more
  // hits.
  if (isUseAnim_HydroShield || isRunning_Anim_OceanTyphoon || isAppear || isDead) return;
  if (std::optional<float> multiplier = BossHit::Resolve(other, transform(), posHitDame.Get(), HitTable()))
    HitDame(*multiplier);
}

void BossRodezEduController::HitDame(float multiplier) {
  if (!gameObject().IsAlive()) return;
  // The callback returns isDead, so Intake learns after each portion of damage whether the boss
  // has fallen.
  BossHit::Intake(multiplier, transform().position(), [this](float d) {
    Hurt(d);
    return isDead;
  });
}

void BossRodezEduController::Hurt(float d) {
  if (hpCur <= 0 || isDead) return;
  if (d >= hpCur) {
    // Only the health that is left is taken, so the bar ends at 0: a hit of 50 on 30 health
    // subtracts 30.
    SetShowHP(hpCur);
    if (Rigidbody2D* body = rg2d.Get()) body->SetConstraints(kFreezeAll);
    // Set before the death routine starts, so later hits return early and the experience is paid
    // once per life.
    isDead = true;
    Restart(DelayDie());
    return;
  }
  SetShowHP(d);
  if (HurtFlashEffect* flash = hurtFlashEffect.Get()) flash->Flash();
}

void BossRodezEduController::SetShowHP(float d) {
  hpCur -= d;
  if (Image* bar = imgSliderHealthBoss.Get()) bar->fillAmount = hpRoot > 0 ? hpCur / hpRoot : 0;
}

Routine BossRodezEduController::DelayDie() {
  // A move in flight stops where it is, and the spin's area and the surf's box go with it.
  Tweens::Kill(transform());
  if (BossRodezEdu_Typhoon* area = bossRodezEdu_Typhoon.Get()) area->gameObject().SetActive(false);
  ShowWaveBox(false);
  // A skeleton that was slowed or halted would hold up the death animation.
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->state().timeScale = 1;
  animCur = animDead;
  ClearAnim();
  Play(0, animDead, false);
  SoundBossManager::Play(ac_Dead);
  if (SkeletonAnimation* effect = skeletonDead.Get()) {
    effect->transform().SetPosition(transform().position());
    effect->gameObject().SetActive(true);
    effect->ClearState();
    BossRules::PlayDeathEffect(*effect, *this, onDeadEvent_);
  }
  // The experience is paid at the start of the death, before the wait, so it does not depend on
  // the animation.
  if (GameManagers* battle = GameManagers::THIS)
    battle->DestroyEnemyGetExp(BossRules::DeathExperience(BossRodezEduManager::kBossIndex, levelBoss));
  co_await Seconds(kDeadSeconds);
  // Hiding the boss runs OnDisable, which stops whatever is in the slot; emptying it first keeps
  // this routine from being stopped from within itself.
  slot_ = {};
  gameObject().SetActive(false);
}

}  // namespace game

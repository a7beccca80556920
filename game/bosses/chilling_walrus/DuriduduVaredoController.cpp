/*
 * Runs the walrus as a loop of rays, decision and routine. Each physics step stores what the three
 * rays saw, and Update counts down cooldowns and starts a move from those results. A move is a
 * routine held in kept_; its flag keeps Update from choosing another until it ends, while
 * animation events time the throw, the slam and the steps. Hits lower the health, and Check_Rage,
 * called between moves, starts the roar that switches Update to the enraged choices. OnEnable must
 * load the data and reset the flags before any of this runs.
 */
#include "game/bosses/chilling_walrus/DuriduduVaredoController.hpp"

#include <cmath>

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
#include "game/bosses/chilling_walrus/DuriduduVaredoRoomController.hpp"
#include "game/bosses/chilling_walrus/IceLineController.hpp"
#include "game/bosses/chilling_walrus/SnowballController.hpp"
#include "game/creeps/CreepActions.hpp"
#include "game/creeps/CreepRules.hpp"
#include "game/data/BossTables.hpp"
#include "game/tutorial/TutCampaign.hpp"

namespace game {

namespace {
PlayerController* Mecha() {
  return CreepActions::MechaOnField();
}

int Roll() {
  return CreepRules::Uniform(0, 99);
}

DuriduduVaredoRoomController* Room() {
  return DuriduduVaredoRoomController::THIS.Get();
}
}  // namespace

const HitRuleTable& DuriduduVaredoController::HitTable() {
  static const HitRuleTable table = BossHit::Weighted(8, 6, 8, 4);
  return table;
}

void DuriduduVaredoController::Awake() {
  rg2d = GetComponent<Rigidbody2D>();
  // The boxes' starting places are taken as those for a walrus facing left, and PlaceBoxes derives
  // both sides from them. Reading the current position later would mirror an already mirrored box.
  for (int i = 0; i < 2; ++i)
    if (const BoxCollider2D* box = (i == 0 ? boxSkillNormal : boxTail).Get())
      boxLeft_[i] = box->transform().localPosition();
}

// The boxes sit beside the body on the side the walrus faces.
void DuriduduVaredoController::PlaceBoxes() {
  // Only x changes sign: a box stored at x = -2 sits at 2 when the walrus faces right, at the same
  // height.
  for (int i = 0; i < 2; ++i)
    if (BoxCollider2D* box = (i == 0 ? boxSkillNormal : boxTail).Get())
      box->transform().SetLocalPosition({isFacingRight ? -boxLeft_[i].x : boxLeft_[i].x, boxLeft_[i].y});
}

void DuriduduVaredoController::Start() {
  // Work timed to a frame of an animation, such as releasing the ball, reaches HandleEvent through
  // this subscription; without it the walrus would never set isWalk and would not move.
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get())
    onEvent_ = skeleton->state().onEvent.Subscribe(
        gameObject(), [this](TrackEntry&, const AnimationEvent& event) { HandleEvent(event); });
}

void DuriduduVaredoController::LoadData() {
  level = BossRules::LevelOf(kBossIndex);
  duriduduVaredoData = BossRules::DataOf<DuriduduVaredo>(kBossIndex);
  const DuriduduVaredo* data = duriduduVaredoData;
  // Stages up to and including 8 give the fixed 200 health; from stage 9 the level's table is
  // used. Missing data gives 0 for table values.
  if (BossRules::TutorialStage() > kTutorialFullHealthAbove)
    hpRoot = data ? BossRules::AtLevel(data->listHPs, level, "walrus health") : 0;
  else
    hpRoot = kTutorialHealth;
  damage_Skill_Normal = data ? BossRules::AtLevel(data->listDamage_Skill_Normal, level, "walrus melee") : 0;
  damage_Skill_Snowball = data ? BossRules::AtLevel(data->listDamage_Skill_Snowball, level, "snowball") : 0;
  damage_Skill_FreezingSlam =
      data ? BossRules::AtLevel(data->listDamage_Skill_FreezingSlam, level, "freezing slam") : 0;
  damage_IceShard = data ? BossRules::AtLevel(data->listDamage_Skill_FellingIceShard, level, "ice shard") : 0;
}

void DuriduduVaredoController::OnEnable() {
  LoadData();
  // The cooldowns start full, so after being enabled the walrus can only walk, strike or swipe
  // until one of them runs out.
  timeDelay_Skill_Snowball = timeCooldown_Skill_Snowball;
  timeDelay_Skill_FreezingSlam = timeCooldown_Skill_FreezingSlam;
  timeDelay_Skill_FallingIceShard = timeCooldown_Skill_FallingIceShard;
  hpCur = hpRoot;
  // With 125 health the half is 62.5, stored as 62.
  hpHalf = std::nearbyint(hpRoot * 0.5f);  // a half goes to the even neighbour
  // A flag left over from an earlier fight would make Decide return early or keep the rage from
  // starting again, so they are cleared together.
  isUse_NormalSkill = isUse_Anim_FindPlayerBehind = isPlay_Anim_Snowball = isUse_Skill_Snowball =
      isUse_Skill_FreezingSlam = isUse_Skill_FallingIceShard = isUse_Anim_Rage = isFirt_Rage = isRage = isDie =
          isWalk = isPlay_Anim_Run = false;
  hurtRatio = hurtRatio_Normal;
  damageRatio = damageRatio_Normal;
  ArmBox(boxSkillNormal, false);
  ArmBox(boxTail, false);
  if (SkeletonAnimation* dead = skeletonDead.Get()) dead->gameObject().SetActive(false);
  StartRoutine(DelaySkin());
}

Routine DuriduduVaredoController::DelaySkin() {
  co_await NextFixedStep();
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetSkin(kSkinNormal);
}

// ---- the rays and the decision ----

void DuriduduVaredoController::FixedUpdate() {
  const GameObject* origin = positionRaycast_Player.Get();
  const Vector2 from = origin ? origin->transform().position() : transform().position();
  // The behind ray uses the negated direction, so both follow isFacingRight. Update reads the
  // stored hits, which stay as they are until the next physics step even if the walrus turns in
  // between.
  const Vector2 ahead{isFacingRight ? 1.0f : -1.0f, 0};
  raycastHit2D_Player_Normal = Physics2D::Raycast(from, ahead, distance_Raycast_Normal, playerLayer);
  raycastHit2D_Player_Behind = Physics2D::Raycast(from, -ahead, distance_Raycast_Behind, playerLayer);
  raycastHit2D_Player_Snowball = Physics2D::Raycast(from, ahead, distance_Raycast_Snowball, playerLayer);
}

void DuriduduVaredoController::CountDown(float& remaining) {
  // The last step may take the value slightly below zero, which is why readiness is tested with <=
  // 0 and not with equality.
  if (remaining > 0) remaining -= Time::deltaTime();
}

bool DuriduduVaredoController::SnowballReady() const {
  // The flag outlasts the throw: Delay_Skill_Snowball sets it and does not clear it, so a spent
  // cooldown alone does not allow another ball.
  return timeDelay_Skill_Snowball <= 0 && !isUse_Skill_Snowball;
}

void DuriduduVaredoController::Update() {
  PlayerController* mecha = Mecha();
  // These cases only stop new choices and the cooldowns; a routine already running goes on. The
  // roar is included so that no move replaces it before isRage is set.
  if (isDie || !mecha || mecha->isDeath || isUse_Anim_Rage) return;
  if (isRage)
    DecideEnraged(*mecha);
  else
    Decide(*mecha);
}

void DuriduduVaredoController::FaceDuringAction(const PlayerController& mecha) {
  // The slam is the one move that keeps turning toward the mecha; the others finish in the
  // direction they started.
  if (isUse_Skill_FreezingSlam) FaceMecha(mecha);
}

void DuriduduVaredoController::FaceMecha(const PlayerController& mecha) {
  // Equal x counts as the mecha being on the right, the same choice Move makes, so the two do not
  // flip the walrus back and forth.
  const bool right = transform().position().x <= mecha.transform().position().x;
  if (right != isFacingRight) Flip();
}

void DuriduduVaredoController::Decide(PlayerController& mecha) {
  // A melee strike lets the cooldowns run on, while the moves tested below hold them still.
  if (isUse_NormalSkill) {
    CountDown(timeDelay_Skill_Snowball);
    CountDown(timeDelay_Skill_FreezingSlam);
    return;
  }
  if (isPlay_Anim_Snowball || isUse_Skill_FreezingSlam || isUse_Anim_FindPlayerBehind) {
    FaceDuringAction(mecha);
    return;
  }
  // While the snowball flag stands its cooldown is held, so the wait for the next ball starts from
  // the full time once the flag falls.
  if (!isUse_Skill_Snowball) CountDown(timeDelay_Skill_Snowball);
  CountDown(timeDelay_Skill_FreezingSlam);
  const bool snowball = SnowballReady(), slam = timeDelay_Skill_FreezingSlam <= 0;
  // The snowball needs the mecha in its ray, but the slam needs only its cooldown and can start
  // with the mecha out of sight.
  if (SeesFar() && snowball && slam) {
    StopBody();
    // Rolls of 51 to 99 throw and 0 to 50 slam, so the slam is slightly likelier.
    if (Roll() > 50)
      Use_Skill_Snowball();
    else
      Use_Skill_FreezingSlam();
  } else if (SeesFar() && snowball) {
    StopBody();
    Use_Skill_Snowball();
  } else if (slam) {
    StopBody();
    Use_Skill_FreezingSlam();
  } else {
    WalkOrSwipe(mecha);
  }
}

void DuriduduVaredoController::DecideEnraged(PlayerController& mecha) {
  if (isUse_NormalSkill) {
    CountDown(timeDelay_Skill_Snowball);
    CountDown(timeDelay_Skill_FreezingSlam);
    CountDown(timeDelay_Skill_FallingIceShard);
    return;
  }
  if (isUse_Skill_FallingIceShard || isUse_Skill_FreezingSlam || isPlay_Anim_Snowball ||
      isUse_Anim_FindPlayerBehind) {
    FaceDuringAction(mecha);
    return;
  }
  if (!isUse_Skill_Snowball) CountDown(timeDelay_Skill_Snowball);
  CountDown(timeDelay_Skill_FreezingSlam);
  CountDown(timeDelay_Skill_FallingIceShard);
  const bool far = SeesFar(), snowball = SnowballReady(), slam = timeDelay_Skill_FreezingSlam <= 0,
             shards = timeDelay_Skill_FallingIceShard <= 0;
  // What each case picks: 0 snowball, 1 slam, 2 ice shards.
  int pick = -1;
  // The cases go from the most ready skills to the fewest, so a later one is reached only when the
  // fuller combinations failed. In the first case the second roll is separate from the first: the
  // snowball gets 34 in 100, the shards 0.66 * 0.33, about 22, and the slam the remaining 44 or
  // so.
  if (far && snowball && slam && shards)
    pick = Roll() >= 66 ? 0 : (Roll() < 33 ? 2 : 1);
  else if (far && snowball && slam)
    pick = Roll() < 50 ? 0 : 1;
  else if (far && snowball && shards)
    pick = Roll() >= 50 ? 2 : 0;
  else if (slam && shards)
    pick = Roll() >= 50 ? 2 : 1;
  else if (far && snowball)
    pick = 0;
  else if (slam)
    pick = 1;
  else if (shards)
    pick = 2;
  // No skill was ready, or only the snowball was and the mecha stood outside its ray.
  if (pick < 0) {
    WalkOrSwipe(mecha);
    return;
  }
  StopBody();
  if (pick == 0)
    Use_Skill_Snowball();
  else if (pick == 1)
    Use_Skill_FreezingSlam();
  else
    Use_Skill_FellingIceShard();
}

// The last cases of both phases: strike ahead, swipe behind, or walk after the mecha.
void DuriduduVaredoController::WalkOrSwipe(PlayerController& mecha) {
  // The strike ahead wins when both rays see the mecha.
  if (SeesAhead()) {
    StopBody();
    Use_NormalSkill();
  } else if (SeesBehind()) {
    Use_Anim_FindPlayerBehind();
  } else {
    // A walk cycle is started only when none is running, since calling Walk again on each frame
    // would restart the animation. Within the cycle isWalk, set and cleared by the step events,
    // lets the body move only during the stride.
    if (!isPlay_Anim_Run) Walk();
    if (isWalk)
      Move(mecha);
    else
      StopBody();
  }
}

void DuriduduVaredoController::Move(const PlayerController& mecha) {
  const bool left = transform().position().x > mecha.transform().position().x;
  if (left == isFacingRight) Flip();
  if (Rigidbody2D* body = rg2d.Get())
    body->SetVelocity(Vector2{left ? -1.0f : 1.0f, 0} * (Time::deltaTime() * speed));
}

void DuriduduVaredoController::Flip() {
  isFacingRight = !isFacingRight;
  // The skeleton is flipped when facing right, so unflipped means left. The boxes must follow in
  // the same call, or an armed one would stay on the old side.
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetFlipX(isFacingRight);
  PlaceBoxes();
}

void DuriduduVaredoController::StopBody() {
  if (Rigidbody2D* body = rg2d.Get()) body->SetVelocity({});
}

// ---- actions ----

void DuriduduVaredoController::ClearAnim() {
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->ClearState();
}

void DuriduduVaredoController::SetAnimation(const std::string& name, bool loop) {
  // Asking for the current animation again does nothing, so a looping one is not restarted. The
  // moves write animCur themselves and play through Played, which has no such check.
  if (name == animCur) return;
  ClearAnim();
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->state().SetAnimation(0, name, loop);
  animCur = name;
}

Until DuriduduVaredoController::Played(const std::string& name) {
  SkeletonAnimation* skeleton = skeletonAnimation.Get();
  // Without a skeleton the wait is already over, so a move's routine runs on and clears its flag
  // instead of hanging.
  if (!skeleton) return Until{[] { return true; }};
  return WaitForComplete(skeleton->state().SetAnimation(0, name, false));
}

bool DuriduduVaredoController::PlayingOnBody(const std::string& name) {
  SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (!skeleton) return false;
  const TrackEntryPtr current = skeleton->state().GetCurrent(0);
  return current && current->animationName() == name;
}

void DuriduduVaredoController::ArmBox(Handle<BoxCollider2D>& box, bool armed) {
  // The box is put on the facing side before it is enabled, so it cannot touch the mecha from the
  // wrong side.
  if (armed) PlaceBoxes();
  if (BoxCollider2D* collider = box.Get()) collider->SetEnabled(armed);
}

// Starts a move in place of the kept routine. An interrupted walk never reaches its end event and
// an interrupted strike never disarms its box, so both are cleaned up here first.
void DuriduduVaredoController::StartAction(Routine routine) {
  isWalk = isPlay_Anim_Run = false;
  ArmBox(boxSkillNormal, false);
  ArmBox(boxTail, false);
  if (kept_) StopRoutine(kept_);
  kept_ = StartRoutine(std::move(routine));
}

void DuriduduVaredoController::Walk() {
  if (kept_) StopRoutine(kept_);
  kept_ = StartRoutine(Delay_Run());
}

void DuriduduVaredoController::Use_NormalSkill() {
  StartAction(Delay_NormalSkill());
}

void DuriduduVaredoController::Use_Anim_FindPlayerBehind() {
  isWalk = isPlay_Anim_Run = false;
  if (kept_) StopRoutine(kept_);
  if (Mecha()) kept_ = StartRoutine(Delay_Anim_FindPlayerBehind());
}

void DuriduduVaredoController::Use_Skill_Snowball() {
  StartAction(Delay_Skill_Snowball());
}

void DuriduduVaredoController::Use_Skill_FreezingSlam() {
  StartAction(Delay_Skill_FreezingSlam());
}

void DuriduduVaredoController::Use_Skill_FellingIceShard() {
  StartAction(Delay_Skill_FellingIceShard());
}

void DuriduduVaredoController::Use_Anim_Rage() {
  StartAction(Delay_Anim_Rage());
}

// One cycle of two parts. When isPlay_Anim_Run falls at the end, WalkOrSwipe may start the next
// cycle or choose a blow.
Routine DuriduduVaredoController::Delay_Run() {
  isPlay_Anim_Run = true;
  ClearAnim();
  animCur = animWalk_1;
  damage = damage_Skill_Normal * damageRatio;
  const Until first = Played(animWalk_1);
  co_await first;
  const Until second = Played(animWalk_2);
  co_await second;
  isPlay_Anim_Run = false;
}

Routine DuriduduVaredoController::Delay_NormalSkill() {
  ClearAnim();
  isUse_NormalSkill = true;
  animCur = animNormalSkill_1;
  // The damage must be set before the box is armed, because the box reads it at the moment the
  // mecha enters. With a base of 10 and a ratio of 2 in rage it is 20.
  damage = damage_Skill_Normal * damageRatio;
  ArmBox(boxSkillNormal, true);
  const Until first = Played(animNormalSkill_1);
  co_await first;
  // A new part is a new blow: the mecha still in the box is struck again.
  ArmBox(boxSkillNormal, false);
  ArmBox(boxSkillNormal, true);
  const Until second = Played(animNormalSkill_2);
  co_await second;
  ArmBox(boxSkillNormal, false);
  isUse_NormalSkill = false;
  // Hurt does not start the rage during this move, so health lost meanwhile is checked here.
  Check_Rage();
}

Routine DuriduduVaredoController::Delay_Anim_FindPlayerBehind() {
  ClearAnim();
  isUse_Anim_FindPlayerBehind = true;
  animCur = animFindPlayerBehind;
  damage = damage_Skill_Normal * damageRatio;
  ArmBox(boxTail, true);
  const Until swiped = Played(animFindPlayerBehind);
  co_await swiped;
  ArmBox(boxTail, false);
  // The walk takes over as the kept routine; the rest of the swipe runs before its first wait.
  Walk();
  // The walrus turns only after the swipe has finished and its box is off, so the tail keeps
  // striking the side where the mecha was seen.
  if (const PlayerController* mecha = Mecha(); mecha && !mecha->isDeath) FaceMecha(*mecha);
  isUse_Anim_FindPlayerBehind = false;
  Check_Rage();
}

Routine DuriduduVaredoController::Delay_Skill_Snowball() {
  ClearAnim();
  isPlay_Anim_Snowball = isUse_Skill_Snowball = true;
  // Decide does not count down while the throw plays, so the cooldown stays at zero until the full
  // time is put back below.
  timeDelay_Skill_Snowball = 0;
  animCur = animSnowball;
  // The snowball's figure is used as loaded, without damageRatio, so the rage does not raise it.
  damage = damage_Skill_Snowball;
  SoundBossManager::Play(ac_CreateSnowBall);
  const Until thrown = Played(animSnowball);
  co_await thrown;
  timeDelay_Skill_Snowball = timeCooldown_Skill_Snowball;
  Check_Rage();
  isPlay_Anim_Snowball = false;
}

Routine DuriduduVaredoController::Delay_Skill_FreezingSlam() {
  ClearAnim();
  isUse_Skill_FreezingSlam = true;
  timeDelay_Skill_FreezingSlam = 0;
  animCur = animFreezingSlam;
  damage = damage_Skill_FreezingSlam;
  SoundBossManager::Play(ac_roar);
  SkeletonAnimation* skeleton = skeletonAnimation.Get();
  // A missing skeleton or a time scale of zero or less counts as 1, which keeps the divisions
  // below defined.
  const float s = skeleton && skeleton->state().timeScale > 0 ? skeleton->state().timeScale : 1;
  // The stretch from timeStart to timeStop is replayed numberLoop times by setting the track back.
  // At scale 1, with a start of 1, a stop of 2 and 3 loops, this takes 3 seconds.
  for (int i = 0; i < numberLoop; ++i) {
    if (SkeletonAnimation* body = skeletonAnimation.Get())
      body->state().SetAnimation(0, animFreezingSlam, false)->SetTrackTime(timeStart / s);
    co_await Seconds((timeStop - timeStart) / s);
  }
  StopBody();
  // The last pass starts at timeStop and plays out the remainder, so the wait after it is
  // timeFreezingSlam less timeStop.
  if (SkeletonAnimation* body = skeletonAnimation.Get())
    body->state().SetAnimation(0, animFreezingSlam, false)->SetTrackTime(timeStop / s);
  co_await Seconds((timeFreezingSlam - timeStop) / s);
  isUse_Skill_FreezingSlam = false;
  timeDelay_Skill_FreezingSlam = timeCooldown_Skill_FreezingSlam;
  Check_Rage();
}

Routine DuriduduVaredoController::Delay_Skill_FellingIceShard() {
  ClearAnim();
  isUse_Skill_FallingIceShard = true;
  timeDelay_Skill_FallingIceShard = 0;
  animCur = animFlallingIceShard;
  // Touching the walrus during this move costs the melee amount; the shards have their own figure
  // in damage_IceShard.
  damage = damageRatio * damage_Skill_Normal;
  SoundBossManager::Play(ac_roar);
  const Until ready = Played(animFlallingIceShard_Ready);
  co_await ready;
  // Each pass drops one batch and then waits for a whole animation, which spaces the waves. The
  // room is looked up again each time, since it may be gone after a wait.
  for (int i = 0; i < numSkillFallingIceShard; ++i) {
    if (DuriduduVaredoRoomController* room = Room()) room->DropIceShard();
    const Until wave = Played(animFlallingIceShard);
    co_await wave;
  }
  isUse_Skill_FallingIceShard = false;
  timeDelay_Skill_FallingIceShard = timeCooldown_Skill_FallingIceShard;
  Check_Rage();
}

Routine DuriduduVaredoController::Delay_Anim_Rage() {
  isWalk = isPlay_Anim_Run = false;
  ClearAnim();
  animCur = animRage;
  SoundBossManager::Play(ac_roar);
  const Until roared = Played(animRage);
  co_await roared;
  // The skin and isRage change only after the roar. isUse_Anim_Rage, which holds Update back, is
  // cleared last, with no wait in between, so the next decision is already an enraged one.
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetSkin(kSkinRage);
  isRage = true;
  isUse_Anim_Rage = false;
}

void DuriduduVaredoController::Check_Rage() {
  const PlayerController* mecha = Mecha();
  // With no living mecha the walrus settles into the idle loop and the rage is not started,
  // whatever its health.
  if (!mecha || mecha->isDeath) {
    SetAnimation(animIdle, true);
    return;
  }
  // isFirt_Rage makes this happen once per enabling. The ratios change here, before the roar, so
  // hits taken during it already count as enraged: with 200 health it starts at 100 or less.
  if (hpCur <= hpHalf && !isFirt_Rage) {
    StopBody();
    isUse_Anim_Rage = isFirt_Rage = true;
    hurtRatio = hurtRatio_Rage;
    damageRatio = damageRatio_Rage;
    Use_Anim_Rage();
  }
}

// ---- animation events ----

void DuriduduVaredoController::Shake(int preset) const {
  if (auto* camera = engine().FindObjectOfType<FollowCamera2D>()) camera->Shake(preset);
}

void DuriduduVaredoController::SoundHit() {
  const int r = Roll();
  // The shares are 31, 30 and 39 in 100 for the third, second and first sound.
  SoundBossManager::Play(r <= 30 ? ac_hit_3 : (r <= 60 ? ac_hit_2 : ac_hit_1));
}

void DuriduduVaredoController::HandleEvent(const AnimationEvent& event) {
  DuriduduVaredoRoomController* room = Room();
  const Vector2 at = transform().position();
  if (event.name == kEventThrow) {
    Shake(kShakeAttack);
    // The room holds a single ball that is reused. It is moved 3 units ahead of the walrus at its
    // own height before it is switched on, so it does not appear at its old place.
    if (SnowballController* ball = room ? room->snowBall.Get() : nullptr) {
      const Vector2 own = ball->transform().position();
      ball->transform().SetPosition({at.x + (isFacingRight ? kThrowAhead : -kThrowAhead), own.y});
      ball->gameObject().SetActive(true);
    }
  } else if (event.name == kEventSlam) {
    SoundBossManager::Play(ac_FreezingSlam);
    Shake(kShakeAttack);
    if (IceLineController* line = room ? room->iceLine.Get() : nullptr) {
      line->gameObject().SetActive(true);
      line->transform().SetPosition({at.x, line->transform().position().y});
      line->AppearIceLine();
    }
  } else if (event.name == kEventHit) {
    // Several animations send this same event, so the flags of the running move decide which sound
    // it makes.
    if (isUse_NormalSkill || isUse_Skill_FallingIceShard)
      SoundHit();
    else if (isUse_Anim_FindPlayerBehind)
      SoundBossManager::Play(ac_Tail);
    if (isPlay_Anim_Run && PlayingOnBody(animWalk_1)) SoundHit();
  } else if (event.name == kEventStepStart) {
    // WalkOrSwipe moves the body only between this event and the end event, which ties the motion
    // to the stride.
    isWalk = true;
    Shake(kShakeStep);
    if (PlayingOnBody(animWalk_2)) SoundHit();
  } else if (event.name == kEventStepEnd) {
    isWalk = false;
  }
}

// ---- hits ----

void DuriduduVaredoController::OnTriggerEnter2D(Collider2D& other) {
  if (isDie) return;
  BossHit::OnContact(*this, other, HitTable());
}

void DuriduduVaredoController::HitDame(float increaseDame) {
  // The callback returns isDie so that Intake learns after each amount whether the walrus has
  // died.
  BossHit::Intake(increaseDame, transform().position(), [this](float d) {
    SetDmg(d);
    return isDie;
  });
}

void DuriduduVaredoController::SetDmg(float d) {
  // From the start of the rage the amount is halved here and then scaled by hurtRatio: with the
  // default 0.5 a hit of 40 becomes 20 and takes off 10.
  Hurt(isFirt_Rage ? d * 0.5f : d);
}

void DuriduduVaredoController::Hurt(float x) {
  if (isDie) return;
  DuriduduVaredoRoomController* room = Room();
  if (x >= hpCur) {
    hpCur = 0;
    if (room) room->TakeDame(0, hpRoot);
    // Set before the death routine starts, this stops further hits and decisions. The running move
    // is then replaced, so it cannot arm a box or start the rage later.
    isDie = true;
    StopBody();
    ArmBox(boxSkillNormal, false);
    ArmBox(boxTail, false);
    if (kept_) StopRoutine(kept_);
    kept_ = StartRoutine(DelayDie());
    return;
  }
  hpCur -= hurtRatio * x;
  if (room) room->TakeDame(hpCur, hpRoot);
  // A hit during a move does not break it off; the rage waits until that move's own Check_Rage.
  if (!isUse_Anim_FindPlayerBehind && !isUse_NormalSkill && !isUse_Skill_FallingIceShard &&
      !isUse_Skill_FreezingSlam && !isUse_Skill_Snowball)
    Check_Rage();
  Flash();
}

void DuriduduVaredoController::Flash() {
  // The settings are copied on each hit, so changes to this controller's fields show at the next
  // flash. Without the component there is no flash.
  HurtFlashEffect* flash = GetComponent<HurtFlashEffect>();
  if (!flash) return;
  flash->flashCount = flashCount;
  flash->flashColor = flashColor;
  flash->interval = interval;
  flash->fillPhaseProperty = fillPhaseProperty;
  flash->fillColorProperty = fillColorProperty;
  flash->Flash();
}

Routine DuriduduVaredoController::DelayDie() {
  SkeletonAnimation* skeleton = skeletonAnimation.Get();
  // The slower time scale applies to the body's death animation; the separate death effect has a
  // skeleton of its own.
  if (skeleton) skeleton->state().timeScale = kDeadTimeScale;
  if (BossRules::TutorialStage() == BossRules::kTutorialWorldClear)
    if (TutCampaign* tutorial = TutCampaign::THIS.Get(); tutorial && tutorial->isFirstDidirevIdidav)
      tutorial->DidirevIdidavDie();
  animCur = animDead;
  if (skeleton) skeleton->ClearState();
  SoundBossManager::Play(ac_Dead);
  if (skeleton) skeleton->state().SetAnimation(0, animDead, false);
  if (SkeletonAnimation* effect = skeletonDead.Get()) {
    effect->gameObject().SetActive(true);
    effect->ClearState();
    BossRules::PlayDeathEffect(*effect, *this, onDeadEvent_);
  }
  // The experience is granted before the wait, so it does not depend on the object staying active
  // until the end.
  if (GameManagers* battle = GameManagers::THIS) battle->DestroyEnemyGetExp(BossRules::DeathExperience(kBossIndex, level));
  co_await Seconds(kHideAfterDeath);
  gameObject().SetActive(false);
}

}  // namespace game

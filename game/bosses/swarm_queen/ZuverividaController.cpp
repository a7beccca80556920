/*
 * Runs the queen as a set of flags read each frame and one coroutine at a time. Update counts the
 * cooldowns and picks a skill; the skill's routine raises its flag, plays its animations in turn
 * and lowers the flag, which lets Update choose again. Animation events, not the routines, release
 * the eggs and acid, so a routine must set numEgg or the facing before it plays the clip.
 * FixedUpdate stores what four rays see, and the crawl, patrol, strike and drop steer by that.
 * Level, data, anchors and pools come from the room, which must exist before she is enabled.
 */
#include "game/bosses/swarm_queen/ZuverividaController.hpp"

#include <cmath>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/TrackEntry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/HurtFlashEffect.hpp"
#include "game/bosses/BossHit.hpp"
#include "game/bosses/BossRules.hpp"
#include "game/bosses/SoundBossManager.hpp"
#include "game/bosses/swarm_queen/AcidPools.hpp"
#include "game/bosses/swarm_queen/SpiderPools.hpp"
#include "game/bosses/swarm_queen/SwarmQueenRules.hpp"
#include "game/bosses/swarm_queen/ZuverividaRoomController.hpp"
#include "game/creeps/CreepRules.hpp"
#include "game/data/BossTables.hpp"
#include "game/frame/ObjTag.hpp"
#include "game/tutorial/TutCampaign.hpp"

namespace game {

namespace {
// Animation pace that goes with speedX2, on the crawl to the ceiling spot and on the hunt.
constexpr float kRunTimeScale = 1.5f;
constexpr float kDegrees = 57.29578f;

// A missing anchor gives a default Vector2, so callers get a position in either case.
Vector2 At(const Handle<GameObject>& anchor) {
  const GameObject* object = anchor.Get();
  return object ? object->transform().position() : Vector2{};
}

bool RayHits(Vector2 origin, Vector2 direction, float length, LayerMask mask) {
  return Physics2D::Raycast(origin, direction, length, mask).collider != nullptr;
}
}  // namespace

// ---- set-up ----

void ZuverividaController::Awake() {
  rg2d = GetComponent<Rigidbody2D>();
  if (GameObject* mecha = engine().FindWithTag(ObjTag::player)) target = mecha;
}

void ZuverividaController::OnEnable() {
  // The room sets its instance in Awake, and its level and data before it creates the queen, so
  // they can be read here.
  room_ = ZuverividaRoomController::instance.Get();
  // Both cooldowns start full, so with the default 10 and 20 seconds she opens with strikes; acid
  // comes up first and eggs later.
  timeDelay_Skill_AcidSpray = timeCoolDown_Skill_AcidSpray;
  timeDelay_Skill_SpiderEggs = timeCoolDown_Skill_SpiderEggs;
  isDie = isLetsGo = isUse_Anim_Skill_SpiderEggs = isCheckCollider_Skill_SpiderCrush = false;
  isUse_Skill_AcidSpray = isUse_Skill_SpiderEggs = isUse_Skill_SpiderCrush = isUse_Skill_Normal = false;
  numEgg = 0;
  downRay_ = groundRatio;
  speed = speedNormal;
  SetTimeScale(1);

  const Zuverivida* data = room_ ? room_->zuverividaDatabase : nullptr;
  const int level = room_ ? room_->level : 0;
  // Without data, health and damage are 0 and the fight still runs.
  hpRoot = hpCur = data ? BossRules::AtLevel(data->listHPs, level, "queen health") : 0;
  damage_Skill_Normal = data ? BossRules::AtLevel(data->listDamage_Skill_Normal, level, "strike damage") : 0;
  damage_Skill_SpiderCrush =
      data ? BossRules::AtLevel(data->listDamage_Skill_SpiderCrush, level, "crush damage") : 0;

  onBrood_ = ZuverividaRoomController::OnBabySpiderDead.Subscribe(gameObject(), [this] { BabySpiderDead(); });
  onSpawn_ = GameManagers::OnPlayerSpawn.Subscribe(gameObject(), [this] { FindPlayer(); });
  onChange_ = GameManagers::OnChangePlayer.Subscribe(gameObject(), [this] { ChangePlayer(); });
}

void ZuverividaController::Start() {
  SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (!skeleton) return;
  head_ = skeleton->FindBone(boneName_Head);
  tail_ = skeleton->FindBone(boneName_Tail);
  // AimBone overwrites these local positions during a skill, so the rest pose is kept here for
  // Rest to put back.
  if (head_) headRest_ = head_->localPosition();
  if (tail_) tailRest_ = tail_->localPosition();
  onEvent_ = skeleton->state().onEvent.Subscribe(
      gameObject(), [this](TrackEntry&, const AnimationEvent& event) { OnAnimationEvent(event); });
}

void ZuverividaController::FindPlayer() {
  if (GameObject* mecha = engine().FindWithTag(ObjTag::player)) target = mecha;
  isPlayerDead = false;
}

// While the mecha is being swapped, Update stands still, but a running routine goes on. It steers
// by the position saved here until FindPlayer takes the new mecha and lets Update run again.
void ZuverividaController::ChangePlayer() {
  isPlayerDead = true;
  if (const GameObject* mecha = target.Get()) backupBossPlayer = mecha->transform().position();
}

// ---- each step and frame ----

void ZuverividaController::FixedUpdate() {
  // The rays keep their world directions however she is turned, so down_ is the floor even when
  // she hangs from the ceiling. Only the down ray has a length of its own, which the crush changes
  // for the drop.
  const GameObject* check = posCheck.Get();
  if (!check) return;
  const Vector2 origin = check->transform().position();
  left_ = RayHits(origin, {-1, 0}, groundRatio, groundLayer);
  right_ = RayHits(origin, {1, 0}, groundRatio, groundLayer);
  up_ = RayHits(origin, {0, 1}, groundRatio, groundLayer);
  down_ = RayHits(origin, {0, -1}, downRay_, groundLayer);
}

void ZuverividaController::CountDown(float& remaining) const {
  if (remaining > 0) remaining -= Time::deltaTime();
}

// During a strike both cooldowns run but nothing new starts. With no skill active they run and a
// choice is made. On the ceiling only the acid cooldown runs, and during the crawl, laying,
// spraying and crush neither does, so the egg cooldown waits until she is back on the floor.
void ZuverividaController::Update() {
  if (isDie || isPlayerDead) return;
  if (const GameObject* mecha = target.Get()) backupBossPlayer = mecha->transform().position();
  const int r = CreepRules::Uniform(0, 99);
  const float reach = std::abs(transform().position().x - MechaX());
  // Set when the egg skill starts in this frame, so that the first crawl step waits for the next
  // one.
  bool eggsStarted = false;
  if (isUse_Skill_Normal) {
    CountDown(timeDelay_Skill_AcidSpray);
    CountDown(timeDelay_Skill_SpiderEggs);
  } else if (!isUse_Skill_AcidSpray && !isUse_Skill_SpiderCrush && !isUse_Skill_SpiderEggs) {
    CountDown(timeDelay_Skill_AcidSpray);
    CountDown(timeDelay_Skill_SpiderEggs);
    const bool acid = timeDelay_Skill_AcidSpray <= 0, eggs = timeDelay_Skill_SpiderEggs <= 0;
    // With both ready, acid needs r above 50 and enough distance. A mecha 3 units away, with
    // distanceSkillAcid at 4, gets the eggs whatever r is.
    if (acid && eggs) {
      if (r > 50 && reach >= distanceSkillAcid) {
        Use_Skill_AcidSpray();
      } else {
        Use_Skill_SpiderEggs();
        eggsStarted = true;
      }
    } else if (acid) {
      Stop();
      // Too close for acid, she strikes instead. The acid cooldown stays spent, so acid is tried
      // again at the next choice.
      if (reach >= distanceSkillAcid)
        Use_Skill_AcidSpray();
      else
        Use_Skill_Normal();
    } else if (eggs) {
      Use_Skill_SpiderEggs();
      eggsStarted = true;
    } else {
      Use_Skill_Normal();
    }
  } else if (isUse_Skill_SpiderEggs && !isLetsGo && !isUse_Anim_Skill_SpiderEggs && !isUse_Skill_AcidSpray) {
    if (isFindPlayer_OnTop) {
      // She doesn't turn towards the spot: Patrol sweeps the ceiling until she passes within
      // kHuntReach of it. Only x counts, as the mecha is below her.
      if (std::abs(oldPositionTarget.x - transform().position().x) <= kHuntReach) {
        Stop();
        isFindPlayer_OnTop = false;
        StartAction(Delay_Use_Skill_SpiderCrush());
      } else {
        Patrol();
      }
    } else {
      CountDown(timeDelay_Skill_AcidSpray);
      if (timeDelay_Skill_AcidSpray <= 0) {
        Stop();
        Use_Skill_AcidSpray();
      } else {
        Patrol();
      }
    }
  }
  if (isLetsGo && !eggsStarted) CrawlStep();
}

void ZuverividaController::Patrol() {
  SetAnimation(animWalk, true);
  // Upside down on the ceiling, her facing reads the other way.
  if (Rigidbody2D* body = rg2d.Get())
    body->SetVelocity({(isFacingRight ? -1.0f : 1.0f) * Time::deltaTime() * speed, 0});
  const float x = transform().position().x;
  const float leftEnd = At(room_ ? room_->pos_Left_Up : Handle<GameObject>{}).x;
  const float rightEnd = At(room_ ? room_->pos_Right_Up : Handle<GameObject>{}).x;
  bool turn = false;
  // Between the end anchors only a wall ahead turns her. Past an end she turns only if still
  // heading outwards, so she doesn't flip back and forth on each frame until she is inside again.
  if (x > leftEnd && x < rightEnd)
    turn = (left_ && isFacingRight) || (right_ && !isFacingRight);
  else
    turn = (x > rightEnd && !isFacingRight) || (x < leftEnd && isFacingRight);
  if (turn) Flip();
}

// ---- the crawl to the ceiling spot ----

void ZuverividaController::Use_Skill_SpiderEggs() {
  isLetsGo = isUse_Skill_SpiderEggs = true;
  speed = speedX2;
  SetTimeScale(kRunTimeScale);
}

void ZuverividaController::CrawlStep() {
  SetAnimation(animWalk, true);
  // The side must be settled before the move: Move takes both her rotation and her velocity from
  // statusCur.
  Check_Status();
  Move();
}

void ZuverividaController::Check_Status() {
  // Facing right takes her counter-clockwise: right along the floor, up the right wall, left along
  // the ceiling, down the left wall. Facing left reverses this. At a corner two rays hit, and the
  // status is the next side on her way: floor and right wall while facing right gives RightUp.
  const bool f = isFacingRight;
  Status status = statusCur;
  if (down_ && left_)
    status = f ? Status::DownRight : Status::LeftUp;
  else if (down_ && right_)
    status = f ? Status::RightUp : Status::DownLeft;
  else if (down_)
    status = f ? Status::DownRight : Status::DownLeft;
  else if (up_ && left_)
    status = f ? Status::LeftDown : Status::UpRight;
  else if (up_ && right_)
    status = f ? Status::UpLeft : Status::RightDown;
  else if (up_)
    status = f ? Status::UpLeft : Status::UpRight;
  else if (right_)
    status = f ? Status::RightUp : Status::RightDown;
  else if (left_)
    status = f ? Status::LeftDown : Status::LeftUp;
  else
    return;
  statusCur = status;
  // Snapping once per change of status is enough; doing it on every frame would hold her at the
  // corner anchor.
  if (status == statusCheck) return;
  statusCheck = status;
  Snap(status);
}

void ZuverividaController::Snap(Status status) {
  if (!room_) return;
  const ZuverividaRoomController& room = *room_;
  Vector2 p = transform().position();
  const bool corner = (down_ || up_) && (left_ || right_);
  if (corner) {
    // At a corner she starts the next side from its anchor.
    const Handle<GameObject>* anchor = nullptr;
    switch (status) {
      case Status::DownRight: anchor = &room.pos_Down_Left; break;
      case Status::LeftUp: anchor = &room.pos_Left_Up; break;
      case Status::RightUp: anchor = &room.pos_Right_Up; break;
      case Status::DownLeft: anchor = &room.pos_Down_Right; break;
      case Status::LeftDown: anchor = &room.pos_Left_Down; break;
      case Status::UpRight: anchor = &room.pos_Up_Left; break;
      case Status::UpLeft: anchor = &room.pos_Up_Right; break;
      case Status::RightDown: anchor = &room.pos_Right_Down; break;
      case Status::None: break;
    }
    if (anchor) p = At(*anchor);
  } else if (down_) {
    p.y = At(room.pos_Down_Right).y;
  } else if (up_) {
    p.y = At(room.pos_Up_Left).y;
  } else if (right_) {
    p.x = At(room.pos_Right_Up).x;
  } else if (left_) {
    p.x = At(room.pos_Left_Up).x;
  }
  transform().SetPosition(p);
}

void ZuverividaController::Move() {
  Vector2 direction;
  float rotation = transform().localRotation();
  switch (statusCur) {
    case Status::DownLeft: rotation = 0, direction = {-1, 0}; break;
    case Status::DownRight: rotation = 0, direction = {1, 0}; break;
    case Status::LeftDown: rotation = -90, direction = {0, -1}; break;
    case Status::LeftUp: rotation = -90, direction = {0, 1}; break;
    case Status::UpLeft: rotation = 180, direction = {-1, 0}; break;
    case Status::UpRight: rotation = 180, direction = {1, 0}; break;
    case Status::RightDown: rotation = 90, direction = {0, -1}; break;
    case Status::RightUp: rotation = 90, direction = {0, 1}; break;
    case Status::None: return;
  }
  transform().SetLocalRotation(rotation);
  if (Rigidbody2D* body = rg2d.Get()) body->SetVelocity(direction * (speed * Time::deltaTime()));
  // The egg spot lies on the ceiling, so arrival is tested only there.
  if (statusCur == Status::UpLeft || statusCur == Status::UpRight) Check_Distance();
}

void ZuverividaController::Check_Distance() {
  // The room draws a new spot only after a clutch is laid, so the goal stays put during a crawl.
  if (!room_ || Vector2::Distance(room_->pos_Up_Custume, transform().position()) > kArrival) return;
  isLetsGo = false;
  Stop();
  if (isUse_Anim_Skill_SpiderEggs) return;
  speed = speedNormal;
  SetTimeScale(1);
  StartAction(Delay_Use_Skill_SpiderEggs());
}

// ---- laying ----

Routine ZuverividaController::Delay_Use_Skill_SpiderEggs() {
  Stop();
  ClearAnim();
  timeDelay_Skill_SpiderEggs = 0;
  isUse_Anim_Skill_SpiderEggs = true;
  co_await PlayOnce(animSpiderEgg_aim);
  // The eggs go to the side opposite her ceiling spot. isRight gives the flip that, upside down,
  // faces them.
  if (room_ && isFacingRight != room_->isRight) Flip();
  // Set before the first egg leaves, so that the room counts down from a full brood.
  if (room_) room_->numBabySpiderStillAlive = ZuverividaRoomController::kEggs;
  for (int i = 0; i < ZuverividaRoomController::kEggs; ++i) {
    if (room_ && i < static_cast<int>(room_->listPos_Eggs.size()))
      AimBone(tail_, room_->listPos_Eggs[static_cast<std::size_t>(i)]);
    // Born_Egg runs from an event inside the birth animation and reads this index, so it must be
    // set before the clip starts.
    numEgg = i;
    SoundBossManager::Play(ac_ShootEgg);
    co_await PlayOnce(animSpiderEgg_Born);
  }
  Rest(tail_, tailRest_);
  SetAnimation(animIdle, true);
  isUse_Anim_Skill_SpiderEggs = false;
  timeDelay_Skill_SpiderEggs = timeCoolDown_Skill_SpiderEggs;
  // The next clutch is drawn last, since Born_Egg reads the current list until the final egg is
  // out.
  if (room_) room_->GetListPosEgg();
}

void ZuverividaController::Born_Egg() {
  GameObject* launcher = posBornEgg.Get();
  if (!room_ || !launcher || numEgg >= static_cast<int>(room_->listPos_Eggs.size())) return;
  const Vector2 spot = room_->listPos_Eggs[static_cast<std::size_t>(numEgg)];
  const Vector2 way = spot - launcher->transform().position();
  // The angle is measured from the x axis; taking 90 off points the launcher's up axis at the
  // spot. A spot straight below gives -90 - 90 = -180. The turn comes before the pop, which is
  // handed this transform.
  launcher->transform().SetRotation(std::atan2(way.y, way.x) * kDegrees - 90);
  const Zuverivida* data = room_->zuverividaDatabase;
  if (SpiderEgg_Pool* eggs = room_->m_SpiderEgg_Pool.Get())
    eggs->Pop(EggInfor{&launcher->transform(),
                       data ? BossRules::AtLevel(data->listHp_EggSpider, room_->level, "egg health") : 0});
}

// The bone's local position becomes the point in the body skeleton's space, mirrored when flipped.
void ZuverividaController::AimBone(Bone* bone, Vector2 world) {
  SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (!bone || !skeleton) return;
  Vector2 local = skeleton->transform().InverseTransformPoint(world);
  // With the skeleton flipped, a local point (2, -1) becomes (-2, -1), so the bone lands on the
  // world point and not on its mirror image.
  if (skeleton->flipX()) local.x = -local.x;
  bone->SetLocalPosition(local);
}

void ZuverividaController::Rest(Bone* bone, Vector2 rest) {
  if (bone) bone->SetLocalPosition(rest);
}

// ---- hunt and crush ----

void ZuverividaController::BabySpiderDead() {
  speed = speedX2;
  SetTimeScale(kRunTimeScale);
  isFindPlayer_OnTop = true;
  const Vector2 right = At(room_ ? room_->pos_Up_Right : Handle<GameObject>{});
  const Vector2 left = At(room_ ? room_->pos_Up_Left : Handle<GameObject>{});
  // The spot is fixed once, at the mecha's place now, and held within the ceiling's ends because
  // Patrol turns round there. With ends at -8 and 8 and the mecha at 11, she hunts for 8.
  if (MechaX() > right.x)
    oldPositionTarget = right;
  else if (MechaX() < left.x)
    oldPositionTarget = left;
  else
    oldPositionTarget = backupBossPlayer;
}

Routine ZuverividaController::Delay_Use_Skill_SpiderCrush() {
  speed = speedNormal;
  SetTimeScale(1);
  isUse_Skill_SpiderEggs = false;
  isUse_Skill_SpiderCrush = true;
  // The longer down ray sees the floor before she reaches it, so a fast fall is caught in time.
  downRay_ = groundRatio_Skill_SpiderCrush;
  isCheckCollider_Skill_SpiderCrush = false;
  ClearAnim();
  damage = damage_Skill_SpiderCrush;
  SoundBossManager::Play(ac_SQ_roar);
  co_await PlayOnce(animSpiderCrush_Angry);
  co_await PlayOnce(animSpiderCrush_Jumpdown_ready);
  transform().SetRotation(0);
  // Upright again, the same flip would look the other way; turning it keeps her facing the side
  // she faced on the ceiling.
  Flip();
  SetAnimation(animSpiderCrush_Jumpdown, true);
  Rigidbody2D* body = rg2d.Get();
  // down_ changes in FixedUpdate, so this waits frame by frame while gravity pulls her down.
  while (!down_) {
    if (body) body->SetGravityScale(1);
    co_await NextFrame();
  }
  downRay_ = groundRatio;
  if (body) {
    // Gravity and speed go first, or she would sink on from the standing height set below.
    body->SetGravityScale(0);
    body->SetVelocity({});
  }
  transform().SetRotation(0);
  transform().SetPosition({transform().position().x, SwarmQueenRules::kFloorStandY});
  SoundBossManager::Play(ac_slam);
  co_await PlayOnce(animSpiderCrush_Jumpdown_end);
  SetAnimation(animStun, true);
  co_await Seconds(timeStun);
  co_await PlayOnce(animSpiderCrush_Recover);
  SetAnimation(animIdle, false);
  isUse_Skill_AcidSpray = isUse_Skill_SpiderCrush = false;
}

// ---- strike ----

void ZuverividaController::Use_Skill_Normal() {
  StartAction(Delay_Use_Skill_Normal());
}

Routine ZuverividaController::Delay_Use_Skill_Normal() {
  isUse_Skill_Normal = true;
  const float x = transform().position().x;
  const float c = std::abs(x - MechaX());
  // At 3 units or more she closes in to 3; nearer than that she backs off to 4, so the strike
  // starts from a set range.
  if (c >= kStrikeNear) {
    FindTarget();
    if (c > kStrikeNear) co_await WalkUntilDistance(MechaX() > x ? 1.0f : -1.0f, true, kStrikeNear);
  } else {
    float direction = 0;
    if (left_)
      direction = 1;
    else if (right_)
      direction = -1;
    else if (x > MechaX())
      direction = At(room_ ? room_->pos_Down_Right : Handle<GameObject>{}).x > x + kStrikeNear ? 1 : -1;
    else
      direction = At(room_ ? room_->pos_Down_Left : Handle<GameObject>{}).x < x - kStrikeNear ? -1 : 1;
    Face(direction > 0);
    co_await WalkUntilDistance(direction, false, kStrikeFar);
  }
  Stop();
  ClearAnim();
  // Damage and the one-hit latch are set after the walk, just before the blow they belong to.
  isCheckCollider_Skill_SpiderCrush = false;
  damage = damage_Skill_Normal;
  // Backing off turned her away, so she must face the mecha again.
  FindTarget();
  co_await PlayOnce(animSkillNormal);
  co_await PlayOnce(animIdle);
  isUse_Skill_Normal = false;
}

// Walks along the floor, one physics step at a time, until she is within (closer) or beyond the
// distance of the mecha.
Routine ZuverividaController::WalkUntilDistance(float direction, bool closer, float distance) {
  for (;;) {
    // The mecha's position is read anew at each step, so the walk follows a moving target.
    const float c = std::abs(transform().position().x - MechaX());
    if (closer ? c <= distance : c >= distance) co_return;
    SetAnimation(animWalk, true);
    if (Rigidbody2D* body = rg2d.Get()) body->SetVelocity({direction * speed * Time::fixedDeltaTime(), 0});
    co_await NextFixedStep();
  }
}

// ---- acid ----

void ZuverividaController::Use_Skill_AcidSpray() {
  Stop();
  StartAction(Delay_Use_Skill_AcidSpray());
}

Routine ZuverividaController::Delay_Use_Skill_AcidSpray() {
  ClearAnim();
  FindTarget();
  timeDelay_Skill_AcidSpray = 0;
  isUse_Skill_AcidSpray = true;
  co_await PlayOnce(animAcidSpray_aim);
  co_await PlayOnce(animAcidSpray_ready);
  // The mecha may have moved during the two aiming clips, so she turns again before the muzzle is
  // picked by facing.
  FindTarget();
  const GameObject* fire = (isFacingRight ? posFire_Right : posFire_Left).Get();
  if (fire && head_) {
    // The head leans along the launch.
    const Vector2 from = fire->transform().position();
    const Vector2 launch = GetProjectilVelocity(backupBossPlayer, from);
    AimBone(head_, from + launch.Normalized());
  }
  SoundBossManager::Play(ac_Release_Poison);
  co_await PlayOnce(animAcidSpray_attack);
  isUse_Skill_AcidSpray = false;
  // The cooldown counts from the end of the spray, not from its start.
  timeDelay_Skill_AcidSpray = timeCoolDown_Skill_AcidSpray;
  Rest(head_, headRest_);
}

void ZuverividaController::Fire() {
  const GameObject* fire = (isFacingRight ? posFire_Right : posFire_Left).Get();
  AcidSpray_Pool* blobs = room_ ? room_->m_AcidSpray_Pool.Get() : nullptr;
  if (!fire || !blobs) return;
  const Vector2 from = fire->transform().position();
  // The arc is worked out again at release, so the blob goes to where the mecha is by then.
  const Vector2 v = GetProjectilVelocity(backupBossPlayer, from);
  AcidSpray_Object* blob = blobs->Pop(from);
  if (Rigidbody2D* body = blob ? blob->rigidbody2D.Get() : nullptr) body->SetVelocity(v);
}

Vector2 ZuverividaController::GetProjectilVelocity(Vector2 targetPosition, Vector2 origin) {
  const Vector2 d = targetPosition - origin;
  const Vector2 g = Physics2D::gravity();
  const float gg = Vector2::Dot(g, g);
  const float dd = Vector2::Dot(d, d);
  if (gg <= 0) return dd > 0 ? d.Normalized() * kLaunchSpeed : Vector2{};  // no gravity: straight at it
  const float b = kLaunchSpeed * kLaunchSpeed + Vector2::Dot(d, g);
  const float disc = b * b - gg * dd;
  // kLaunchSpeed only decides what is in reach; the arc returned is the slowest one that hits.
  if (disc < 0) {
    // Out of reach: a steep throw its way.
    const float n = d.x > 0 ? 1.0f : (d.x < 0 ? -1.0f : 0.0f);
    return Vector2{n, 0.7f} * kLaunchSpeed;
  }
  // With gravity (0, -10) and a target 20 units to the right, t is the fourth root of 4 * 400 /
  // 100 = 16, so 2 seconds. The velocity is (10, 0) + (0, 10) = (10, 10), which is back at launch
  // height after 2 seconds, 20 units on.
  const float t = std::sqrt(std::sqrt(4 * dd / gg));
  // Target and origin coincide, and the division below would be by zero.
  if (t <= 0) return {};
  return d / t - g * (t / 2);
}

// ---- facing, animation ----

void ZuverividaController::Flip() {
  isFacingRight = !isFacingRight;
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetFlipX(isFacingRight);
}

void ZuverividaController::Face(bool right) {
  if (right != isFacingRight) Flip();
}

void ZuverividaController::FindTarget() {
  const bool beyond = transform().position().x > MechaX();
  // On the ceiling she hangs upside down.
  Face(isUse_Skill_SpiderEggs ? beyond : !beyond);
}

void ZuverividaController::Stop() {
  if (Rigidbody2D* body = rg2d.Get()) body->SetVelocity({});
}

void ZuverividaController::StartAction(Routine routine) {
  // One routine at a time: a stopped one doesn't reach the lines that lower its flags. After a
  // death that is harmless, since isDie holds Update back and OnEnable clears the skill flags.
  if (action_) StopRoutine(action_);
  action_ = StartRoutine(std::move(routine));
}

void ZuverividaController::SetTimeScale(float scale) {
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->state().timeScale = scale;
}

void ZuverividaController::ClearAnim() {
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->ClearState();
  // Forgetting the name lets the next SetAnimation start even the same clip again.
  animCur_.clear();
}

void ZuverividaController::SetAnimation(const std::string& name, bool loop) {
  // Patrol and the crawl call this on every frame; the check keeps their loop from starting over.
  if (name == animCur_) return;
  ClearAnim();
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->state().SetAnimation(0, name, loop);
  animCur_ = name;
}

// Plays the animation once on track 0 and waits for its end; it counts as the one last set.
Until ZuverividaController::PlayOnce(const std::string& name) {
  animCur_ = name;
  SkeletonAnimation* skeleton = skeletonAnimation.Get();
  // Without a skeleton the wait is over at once, so the skill routines still run to their end.
  if (!skeleton) return Until{[] { return true; }};
  return WaitForComplete(skeleton->state().SetAnimation(0, name, false));
}

void ZuverividaController::OnAnimationEvent(const AnimationEvent& event) {
  if (event.name == kEggEvent)
    Born_Egg();
  else if (event.name == kAcidEvent)
    Fire();
  else if (event.name == kSoundEvent)
    SoundBossManager::Play(ac_SQ_hit);
}

// ---- hits ----

void ZuverividaController::TouchMecha() {
  // One attack hurts once, however often the hit box touches. The strike and crush routines lower
  // the latch and set the damage for the next.
  if (isCheckCollider_Skill_SpiderCrush) return;
  isCheckCollider_Skill_SpiderCrush = true;
  SwarmQueenRules::HurtMecha(damage);
}

void ZuverividaController::OnTriggerEnter2D(Collider2D& other) {
  if (isDie) return;
  if (std::optional<float> multiplier =
          BossHit::Resolve(other, transform(), posHitDame.Get(), HitRuleTable::Standard()))
    Hurt(*multiplier);
}

void ZuverividaController::Hurt(float multiplier) {
  if (isDie) return;
  const float d = BossHit::DamageOf(multiplier);
  if (d > hpCur) {
    Death();
    return;
  }
  hpCur -= d;
  // Without level data hpRoot is 0, and the bar shows empty instead of dividing by it.
  if (room_) room_->SetShowHP(hpRoot > 0 ? hpCur / hpRoot : 0);
  if (HurtFlashEffect* flash = hurtFlashEffect.Get()) flash->Flash();
}

void ZuverividaController::Death() {
  hpCur = 0;
  if (room_) room_->SetShowHP(0);
  // Raised before the routine starts: it stops Update and turns further hits away, so she dies
  // once.
  isDie = true;
  Stop();
  StartAction(Delay_Dead());
}

Routine ZuverividaController::Delay_Dead() {
  TutCampaign* tutorial = TutCampaign::THIS.Get();
  if (tutorial && BossRules::TutorialStage() == BossRules::kTutorialWorldClear && tutorial->isFirstJungle)
    tutorial->ZuverIvidaDie();
  // She may die on the crawl or hunt, when clips run faster; the death clip plays at normal pace.
  SetTimeScale(1);
  SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (skeleton) skeleton->ClearState();
  if (SkeletonAnimation* effect = skeletonDead.Get()) {
    effect->gameObject().SetActive(true);
    effect->ClearState();
  }
  if (skeleton) skeleton->state().SetAnimation(0, animDead, false);
  animCur_ = animDead;
  SoundBossManager::Play(ac_Dead);
  if (SkeletonAnimation* effect = skeletonDead.Get()) BossRules::PlayDeathEffect(*effect, *this, onDeadEvent_);
  const int level = room_ ? room_->level : 0;
  if (GameManagers* battle = GameManagers::THIS)
    battle->DestroyEnemyGetExp(BossRules::DeathExperience(ZuverividaRoomController::kBossIndex, level));
  co_await Seconds(kDeathHideSeconds);
  gameObject().SetActive(false);
}

}  // namespace game

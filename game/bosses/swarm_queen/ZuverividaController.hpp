#pragma once
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/Layers.hpp"

class Bone;
class Rigidbody2D;
class SkeletonAnimation;
class TrackEntry;
struct Until;
struct AnimationEvent;

namespace game {

class HurtFlashEffect;
class ZuverividaRoomController;

// Zuver Ivida, the giant spider. On the floor she strikes at 3 to 4 units and sprays acid at a
// mecha at least distanceSkillAcid away; her egg skill sends her round the room to a ceiling spot
// to shoot five eggs, then she patrols the ceiling, spraying acid, until the brood is gone, hunts
// to above the mecha, drops onto the floor and lies stunned.
class ZuverividaController : public Behaviour {
 public:
  // The surface she crawls on and the way she goes along it.
  enum class Status { None = 0, DownLeft, DownRight, LeftDown, LeftUp, UpLeft, UpRight, RightDown, RightUp };

  static constexpr float kStrikeNear = 3, kStrikeFar = 4;
  static constexpr float kArrival = 0.3f, kHuntReach = 0.5f;
  static constexpr float kLaunchSpeed = 30;
  static constexpr float kDeathHideSeconds = 1.867f;
  static constexpr const char* kEggEvent = "De trung";
  static constexpr const char* kAcidEvent = "phun axit";
  static constexpr const char* kSoundEvent = "Attack_sound";

  Handle<SkeletonAnimation> skeletonAnimation, skeletonDead;
  std::string animIdle, animDead, animSkillNormal, animWalk, animAcidSpray_aim, animAcidSpray_ready,
      animAcidSpray_attack, animSpiderEgg_Born, animSpiderEgg_aim, animSpiderCrush_Jumpdown,
      animSpiderCrush_Jumpdown_end, animSpiderCrush_Jumpdown_ready, animSpiderCrush_Recover,
      animSpiderCrush_Angry, animStun;
  std::string boneName_Head, boneName_Tail;
  AudioClip ac_Dead, ac_Release_Poison, ac_ShootEgg, ac_SQ_hit, ac_SQ_roar, ac_slam;
  Handle<Rigidbody2D> rg2d;
  float speed = 0, speedNormal = 0, speedX2 = 0;  // velocity is frame time times the factor
  bool isFacingRight = false;                      // the body's flip equals it
  Handle<GameObject> target;
  Vector2 backupBossPlayer, oldPositionTarget;
  Status statusCur = Status::None, statusCheck = Status::None;
  LayerMask groundLayer;
  Handle<GameObject> posCheck;
  float groundRatio = 0.1f;
  float groundRatio_Vetical_Down = 1.9f;
  float groundRatio_Skill_SpiderCrush = 1;
  float distanceSkillAcid = 4;
  float timeCoolDown_Skill_AcidSpray = 10, timeCoolDown_Skill_SpiderEggs = 20;
  float timeDelay_Skill_AcidSpray = 0, timeDelay_Skill_SpiderEggs = 0;
  float timeStun = 5;
  Handle<GameObject> posFire_Left, posFire_Right, posBornEgg;
  int numEgg = 0;
  float damage = 0;  // of the body hit box
  float damage_Skill_Normal = 0, damage_Skill_SpiderCrush = 0;
  float hpRoot = 0, hpCur = 0;
  Handle<HurtFlashEffect> hurtFlashEffect;
  Handle<GameObject> posHitDame;

  bool isDie = false;
  bool isPlayerDead = false;  // a team switch is under way
  bool isUse_Skill_Normal = false, isUse_Skill_AcidSpray = false, isUse_Skill_SpiderEggs = false;
  bool isLetsGo = false, isUse_Anim_Skill_SpiderEggs = false, isFindPlayer_OnTop = false;
  bool isUse_Skill_SpiderCrush = false, isCheckCollider_Skill_SpiderCrush = false;

  // Damage intake: the mecha's damage times the multiplier.
  void Hurt(float multiplier);
  void HitDame(float multiplier) { Hurt(multiplier); }
  // On the room's OnBabySpiderDead: the hunt begins.
  void BabySpiderDead();
  void SetAnimation(const std::string& name, bool loop);
  void ClearAnim();
  // The lowest-energy arc from origin to target at the launch speed, under the physics gravity.
  static Vector2 GetProjectilVelocity(Vector2 targetPosition, Vector2 origin);
  // The body hit box touched the mecha.
  void TouchMecha();

  // What the four surface rays saw at the last physics step.
  bool downHit() const { return down_; }
  bool upHit() const { return up_; }
  bool leftHit() const { return left_; }
  bool rightHit() const { return right_; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  void FindPlayer();
  void ChangePlayer();
  void Flip();
  void Face(bool right);
  void FindTarget();
  void Stop();
  void StartAction(Routine routine);
  void CountDown(float& remaining) const;
  float MechaX() const { return backupBossPlayer.x; }
  Until PlayOnce(const std::string& name);
  void SetTimeScale(float scale);
  void OnAnimationEvent(const AnimationEvent& event);

  void Use_Skill_Normal();
  void Use_Skill_AcidSpray();
  void Use_Skill_SpiderEggs();
  void Patrol();
  void CrawlStep();
  void Check_Status();
  void Snap(Status status);
  void Move();
  void Check_Distance();
  void Born_Egg();
  void Fire();
  void AimBone(Bone* bone, Vector2 world);
  void Rest(Bone* bone, Vector2 rest);
  void Death();

  Routine Delay_Use_Skill_Normal();
  Routine WalkUntilDistance(float direction, bool closer, float distance);
  Routine Delay_Use_Skill_AcidSpray();
  Routine Delay_Use_Skill_SpiderEggs();
  Routine Delay_Use_Skill_SpiderCrush();
  Routine Delay_Dead();

  ZuverividaRoomController* room_ = nullptr;
  std::string animCur_;
  float downRay_ = 1.9f;
  bool down_ = false, up_ = false, left_ = false, right_ = false;
  Bone* head_ = nullptr;
  Bone* tail_ = nullptr;
  Vector2 headRest_, tailRest_;
  RoutineHandle action_;
  Subscription onBrood_, onSpawn_, onChange_, onEvent_, onDeadEvent_;
};

}  // namespace game

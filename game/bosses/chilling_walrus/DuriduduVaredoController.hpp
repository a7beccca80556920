#pragma once
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/RaycastHit2D.hpp"
#include "game/creeps/HitRule.hpp"

class BoxCollider2D;
class Rigidbody2D;
class SkeletonAnimation;
struct AnimationEvent;

namespace game {

class HurtFlashEffect;
class PlayerController;
struct DuriduduVaredo;

// Duridudu Varedo, boss 1: a walrus that walks up to the mecha and picks its attacks from three
// rays: a melee strike ahead, a tail swipe behind, a snowball at longer range, a freezing slam
// that raises a line of ice and, once enraged at half health, waves of falling ice shards.
class DuriduduVaredoController : public Behaviour {
 public:
  static constexpr int kBossIndex = 1;
  static constexpr float kTutorialHealth = 200;
  static constexpr int kTutorialFullHealthAbove = 8;  // the level's health from this stage on
  static constexpr float kDeadTimeScale = 0.7f;
  static constexpr float kHideAfterDeath = 1.867f;
  static constexpr float kThrowAhead = 3;
  static constexpr int kShakeAttack = 0, kShakeStep = 1;
  static constexpr const char* kSkinNormal = "Normal";
  static constexpr const char* kSkinRage = "Rage";
  static constexpr const char* kEventThrow = "skill1";
  static constexpr const char* kEventSlam = "skill2";
  static constexpr const char* kEventHit = "rung man hinh";
  static constexpr const char* kEventStepStart = "start";
  static constexpr const char* kEventStepEnd = "end";

  Handle<SkeletonAnimation> skeletonAnimation;
  Handle<SkeletonAnimation> skeletonDead;
  Handle<GameObject> posHitDame;
  Handle<Rigidbody2D> rg2d;
  float speed = 0;
  std::string animCur;
  std::string animWalk_1, animWalk_2, animIdle, animDead, animNormalSkill_1, animNormalSkill_2,
      animFindPlayerBehind, animRage, animSnowball, animFreezingSlam, animFlallingIceShard_Ready,
      animFlallingIceShard;
  int numSkillFallingIceShard = 4;
  int numberLoop = 3;
  float timeStart = 0, timeStop = 0, timeFreezingSlam = 0;
  float timeCooldown_Skill_Snowball = 0, timeCooldown_Skill_FreezingSlam = 0, timeCooldown_Skill_FallingIceShard = 0;
  float timeDelay_Skill_Snowball = 0, timeDelay_Skill_FreezingSlam = 0, timeDelay_Skill_FallingIceShard = 0;
  bool isFacingRight = false;
  float hpRoot = 0, hpCur = 0, hpHalf = 0;
  float damageRatio = 1, damageRatio_Normal = 1, damageRatio_Rage = 2;
  float hurtRatio = 1, hurtRatio_Normal = 1, hurtRatio_Rage = 0.5f;
  float damage = 0;  // the current attack's: hit boxes, snowball and ice line read it
  float damage_Skill_Normal = 0, damage_Skill_Snowball = 0, damage_Skill_FreezingSlam = 0, damage_IceShard = 0;
  int level = 0;
  const DuriduduVaredo* duriduduVaredoData = nullptr;
  LayerMask playerLayer;
  Handle<GameObject> positionRaycast_Player;
  RaycastHit2D raycastHit2D_Player_Normal, raycastHit2D_Player_Behind, raycastHit2D_Player_Snowball;
  float distance_Raycast_Normal = 3, distance_Raycast_Behind = 4, distance_Raycast_Snowball = 7;
  int flashCount = 3;
  Color flashColor = Color::White();
  float interval = 1.0f / 60.0f;
  std::string fillPhaseProperty = "_FillPhase", fillColorProperty = "_FillColor";
  AudioClip ac_Dead, ac_CreateSnowBall, ac_hit_1, ac_hit_2, ac_hit_3, ac_roar, ac_FreezingSlam, ac_Tail;
  // The melee and tail hit boxes: armed while their move runs.
  Handle<BoxCollider2D> boxSkillNormal, boxTail;

  bool isUse_NormalSkill = false, isUse_Anim_FindPlayerBehind = false, isPlay_Anim_Snowball = false,
       isUse_Skill_Snowball = false, isUse_Skill_FreezingSlam = false, isUse_Skill_FallingIceShard = false,
       isUse_Anim_Rage = false, isFirt_Rage = false, isRage = false, isDie = false, isWalk = false,
       isPlay_Anim_Run = false;

  // The mecha's hits weigh as on a creep, but Dorizav's skill counts 8.
  static const HitRuleTable& HitTable();

  void HitDame(float increaseDame);
  void Hurt(float damage);
  void Flash();
  void SetAnimation(const std::string& name, bool loop);
  void ClearAnim();
  void Flip();
  // True when the last physics step's ray of that kind saw the mecha.
  bool SeesAhead() const { return raycastHit2D_Player_Normal.collider != nullptr; }
  bool SeesBehind() const { return raycastHit2D_Player_Behind.collider != nullptr; }
  bool SeesFar() const { return raycastHit2D_Player_Snowball.collider != nullptr; }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  void LoadData();
  void Decide(PlayerController& mecha);
  void DecideEnraged(PlayerController& mecha);
  void WalkOrSwipe(PlayerController& mecha);
  void FaceDuringAction(const PlayerController& mecha);
  void FaceMecha(const PlayerController& mecha);
  void Move(const PlayerController& mecha);
  void StopBody();
  static void CountDown(float& remaining);
  bool SnowballReady() const;

  void StartAction(Routine routine);
  void Walk();
  void Use_NormalSkill();
  void Use_Anim_FindPlayerBehind();
  void Use_Skill_Snowball();
  void Use_Skill_FreezingSlam();
  void Use_Skill_FellingIceShard();
  void Use_Anim_Rage();
  void Check_Rage();
  void SetDmg(float d);
  void ArmBox(Handle<BoxCollider2D>& box, bool armed);
  void PlaceBoxes();

  Routine Delay_Run();
  Routine Delay_NormalSkill();
  Routine Delay_Anim_FindPlayerBehind();
  Routine Delay_Skill_Snowball();
  Routine Delay_Skill_FreezingSlam();
  Routine Delay_Skill_FellingIceShard();
  Routine Delay_Anim_Rage();
  Routine DelayDie();
  Routine DelaySkin();
  // Sets the animation once on the body's track 0; the wait ends when it completes.
  Until Played(const std::string& name);

  void HandleEvent(const AnimationEvent& event);
  void SoundHit();
  void Shake(int preset) const;
  bool PlayingOnBody(const std::string& name);

  Vector2 boxLeft_[2];  // the boxes' places beside the body when it faces left
  RoutineHandle kept_;
  Subscription onEvent_, onDeadEvent_;
};

}  // namespace game

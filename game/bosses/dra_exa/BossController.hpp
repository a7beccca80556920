#pragma once
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/Layers.hpp"
#include "game/creeps/HitRule.hpp"
#include "game/data/BossTables.hpp"

class Rigidbody2D;
class SkeletonAnimation;

namespace game {

class BossDraExaController;
class HurtFlashEffect;

// One of the twins Dra and Exa. Each fights by itself from its side of the arena: a melee while
// the mecha stands in its facing ray, otherwise a ranged attack every few seconds of free time.
// When the shared health reaches a threshold both finish what they do, wait for each other and
// swap sides in two jumps. Hits go to the pair's shared health.
class BossController : public Behaviour {
 public:
  static constexpr const char* kDead = "Dead";
  static constexpr float kJumpPower = 8;
  static constexpr int kShakePreset = 0;
  static constexpr float kHiddenAfterDeath = 1.867f;

  AudioClip ac_Dead, ac_DE_hit, ac_DE_Roar, ac_Jump, ac_Landing;
  Handle<BossController> bossOther;
  float timeRest_Skill_MeleeAttack = 3, timeJump_SwapSwift_Long = 1, timeJump_SwapSwift_Short = 0.5f;
  Handle<SkeletonAnimation> skeletonAnimation;
  BossDraExaLevel bossDraExaLevel;
  Handle<SkeletonAnimation> skeletonDead;
  std::string animIdle, animDead, animMeleeAttack_Ready, animMeleeAttack_Loop, animMeleeAttack_End,
      animRangeAttack_Ready, animRangeAttack_Loop, animRangeAttack_End, animJump_Ready, animJump_InAir,
      animJump_Landing, animMix, animCur;
  float timeLoop_Skill_MeleeAttack = 3;
  bool hitFacing = false;  // the facing ray's last result
  Handle<GameObject> posCheck;
  float raycastDistance = 3;
  LayerMask layerPlayer;
  bool isUseAnimMelee = false, isUseAnimRangeAttack = false, isUseAnimJump = false,
       isUseAnimSwapShift = false, isFacingRight = false, isLeftPosition = false, isAppear = false;
  float timeDelaySkill_RangeAttack = 0, timeCoolDown_Skill_RangeAttack = 5;
  Handle<GameObject> posJump;
  float groudRatio = 0.1f;
  LayerMask layerGround;
  bool groundCheck = false;
  float damage = 0;
  Vector2 velocity, target;
  Handle<Rigidbody2D> rg2d;
  Handle<HurtFlashEffect> hurtFlashEffect;
  Handle<GameObject> posFire;     // where the ranged attack leaves
  Handle<GameObject> posHitDame;  // its children are the hit points

  // The shared intake with this twin's flash.
  void Damage(float damage);
  // The launch velocity of speed 30 that reaches `target` from `origin` under the physics gravity
  // on the lowest-energy arc; a fixed 45-ish degree throw toward it when out of reach.
  static Vector2 GetProjectilVelocity(Vector2 target, Vector2 origin);

  void CheckSwapShift();
  void Idle();
  void FindTarget();
  void Flip();
  void ClearAnim();
  void Use_Anim_Dead();
  void HitDame(float multiplier);

  virtual void Use_Skill_MeleeAttack() {}
  virtual void Use_Skill_RangeAttack() {}
  virtual void Use_Skill_SwapShift() { isUseAnimSwapShift = true; }
  virtual const HitRuleTable& HitTable() const = 0;

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 protected:
  BossDraExaController* Pair() const;
  bool PairDead() const;
  // Runs as the twin's one action: whatever ran before stops.
  void StartAction(Routine routine);
  void Play(const AudioClip& clip) const;
  Routine Melee(int track, bool overMix);
  // Plays an animation once on a track and waits for its end (at once without a skeleton).
  Routine PlayOnce(int track, const std::string& animation);
  void PlayLoop(int track, const std::string& animation);

 private:
  void RefreshTarget();
  void StartSwap();
  Routine Appear();
  Routine TakeOff();
  Routine Land();
  Routine FirstJump();
  Routine SecondJump();
  Routine Landing();
  Routine Death();
  void JumpTo(const Handle<GameObject>& post, float seconds, bool first);

  RoutineHandle action_;
  Subscription onDeadFx_;
};

}  // namespace game

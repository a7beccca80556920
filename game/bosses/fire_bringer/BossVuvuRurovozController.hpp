#pragma once
#include <array>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/RaycastHit2D.hpp"
#include "game/creeps/HitRule.hpp"
#include "game/data/BossTables.hpp"

class AudioSource;
class Image;
class Rigidbody2D;
class SkeletonAnimation;
class Text;
struct AnimationEvent;

namespace game {

class BossTickBox;
class HurtFlashEffect;
class PlayerController;

// Vuvu Rurovoz, boss 2: it walks the arena floor and each frame picks, from three rays in its
// facing and three skill cooldowns, a three-blow melee combo, a flame bomb, the flame buster
// (bursts of flame while it creeps forward) or the flame destruction (three pillars at the
// mecha), or runs at the mecha.
class BossVuvuRurovozController : public Behaviour {
 public:
  static constexpr int kBossIndex = 2;
  static constexpr const char* kName = "Vuvu Rurovoz";
  static constexpr float kDeathTimeScale = 0.7f;
  static constexpr float kHideSeconds = 1.7f;
  static constexpr float kBurstReadySeconds = 1, kBurstEndSeconds = 0.5f;
  static constexpr float kSoundFadeIn = 0.25f, kSoundFadeOut = 0.05f;
  static constexpr float kCameraInfluenceH = 0.5f, kCameraInfluenceV = 1;
  static constexpr int kLargePillar = 3;
  static constexpr Vector2 kPillarScale{2, 2}, kLargePillarScale{3, 3};

  static constexpr const char* kEventPillar = "Lucgiotay";
  static constexpr const char* kEventThrow = "Nembom";
  static constexpr const char* kEventRunStart = "RunStart";
  static constexpr const char* kEventRunEnd = "Runend";
  static constexpr const char* kEventBlow1 = "Blow1 sound";
  static constexpr const char* kEventBlow2 = "Blow2 sound";
  static constexpr const char* kEventBlow3 = "Blow3 sound";

  // What the boss does when no skill runs.
  enum class Choice { Destruction, Bomb, Buster, BusterOrRun, MeleeOrRun };
  // The choice by which skills are ready (destruction, bomb, buster), whether the mecha is far
  // and the frame's draw r in [0, 99].
  static Choice Choose(bool destruction, bool bomb, bool buster, bool far, int r);
  // The mecha's hits weigh as on a creep.
  static const HitRuleTable& HitTable();

  AudioClip ac_Dead, ac_Blow_1, ac_Blow_2, ac_Blow_3, ac_Bomb_throw, ac_FB_hit1, ac_FB_hit_2, ac_FB_hit_3,
      ac_flamethrower;
  Handle<AudioSource> audioSource_FB;  // only the looping flamethrower

  int level = 0;
  BossVuvuRurovozLevel bossVuvuRurovozLevel;
  float hpCur = 0, hpRoot = 0;
  float damage = 0;  // set by each skill as it starts

  Handle<Image> imgSliderHealthBoss;
  Handle<Text> txtBossName;
  Handle<GameObject> panelHealth;
  Handle<GameObject> posHitDame;
  Handle<SkeletonAnimation> skeletonAnimation, skeletonDead;
  Handle<HurtFlashEffect> hurtFlashEffect;
  Handle<Rigidbody2D> rg2d;
  // When the two body boxes strike; mirrored with the facing.
  Handle<GameObject> boxNormalAttack, boxSkillBoss;

  std::string animIdle, animRun, animDead, animEffectFire, animRun_Mix, animNormalAttack_1,
      animNormalAttack_2, animNormalAttack_3, animFlameBomb, animFlameBuster_ready, animFlameBuster_loop,
      animFlameBuster_end, animFlameBuster_mix, animFlameDestruction;
  std::string animCur;

  bool isUseAnim_NormalAttack = false, isUseAnimFlameBomb = false, isUseAnimFlameBuster = false,
       isUseAnimFlameDestruction = false;
  bool time_Relax_Skill_FlameBuster = false;
  bool isUseAnim_FlameBuster_End = false;
  bool isFacing_Anim_FlameBuster = false;
  bool isWalk = false;
  bool isFacingRight = false;
  bool isDead = false;

  float time_Using_Skill_FlameBuster = 6, timeLoop_Using_Skill_FlameBuster = 1.5f;
  float time_Using_Skill_FlameBuster_Current = 0;
  float timeDelaySkill_Flame_Bomb = 0, timeDelaySkill_Flame_Buster = 0, timeDelaySkill_Falme_Destruction = 0;
  float timeCoolDownSkill_Flame_Bomb = 6, timeCoolDownSkill_Flame_Buster = 10,
        timeCoolDownSkill_Flame_Destruction = 14;

  Handle<GameObject> posRaycast_FindPlayer;
  LayerMask layerMask_Player;
  float distance_Raycast_FindPlayer = 2.5f, distance_Raycast_Flame_Buster = 7,
        distance_Raycast_Damaged_by_FlameBuster = 4;
  int raycastHit2D_FindPlayer = 0, raycastHit2D_Flame_Buster = 0, raycastHit2D_Damaged_by_FlameBuster = 0;
  float distance_Raycast_SkillFlameBomb = 8;

  float speed = 0, speed_Run = 250, speed_Walk = 50;

  Vector2 target, vectorTarget;
  Handle<GameObject> posThrowBomb;
  float LaunchAngle = 45;
  Vector2 TargetObjectTF;
  int countDestruction = 0;

  // Facing.
  void FindTarget();
  void Flip();

  void ClearAnim();
  // Plays an animation and records it as the current one.
  void SetAnimation(int track, const std::string& name, bool loop);

  void Move();
  void Walk();
  void UseAnim_NormalAttack();
  void UseAnim_Flame_Bomb();
  void UseAnim_Flame_Destruction();
  void UseAnim_Flame_Buster();
  // The bomb's launch velocity from `origin` to `aim`.
  Vector2 LaunchVelocity(Vector2 aim, Vector2 origin);

  void OnTriggerEnter2D(Collider2D& other) override;
  void HitDame(float multiplier);
  void Hurt(float d);
  void SetShowHP(float d);

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void CastRays();
  void CountDownSkills(float dt);
  void BusterStep(const PlayerController& mecha);
  void Decide();
  void StartSlot(Routine routine);
  void PlayFireEffect();
  void SetVelocity(Vector2 velocity);
  void StartFlameSound();
  void StopFlameSound();
  void UpdateBoxes();
  void ThrowBomb();
  void PlacePillar();
  void HandleEvent(const AnimationEvent& event);
  Routine Delay_UseAnim_NormalAttack();
  Routine Delay_Throw_Bomb();
  Routine Delay_UseAnim_Flame_Destruction();
  Routine Delay_UseAnim_Flame_Buster();
  Routine DelayDie();

  std::array<RaycastHit2D, 1> rayBuffer_{};
  RoutineHandle slot_;
  Subscription onEvent_, onDeadEvent_;
  bool flameSoundOn_ = false;
};

}  // namespace game

#pragma once
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/Layers.hpp"
#include "game/creeps/HitRule.hpp"

class ParticleSystem;
class SkeletonAnimation;
class TrackEntry;
struct AnimationEvent;

namespace game {

class PlayerController;
class TransformBoss_DuviController;
class TransformBoss_PlatformController;
class TransformBoss_SpearPool;

// Rivov Evozi's flying form: hovers and patrols between the arena's bounds, throws volleys of
// three spears after every timeNomalAttack seconds of patrol and, after every timeSkill seconds,
// uses Deadly Strike (sink, sweep, dash into the mecha, rest) or Feather Storm (fly to a side and
// spray feathers), alternating after a random first choice. Its death is the boss's death.
class TransformBoss_ViveveController : public Behaviour {
 public:
  static constexpr float kTutorialHealth = 100;
  static constexpr float kMoveSeconds = 1;
  static constexpr float kHoldSeconds = 0.1f;
  static constexpr float kSpraySeconds = 5;
  static constexpr float kSpearSpacing = 0.25f;
  static constexpr float kSpearSpeed = 32;
  static constexpr int kSpearsPerVolley = 3;
  static constexpr int kSpearPoolCount = 8;
  static constexpr float kAimAbove = 1.5f, kMuzzleSpread = 0.5f;
  static constexpr float kPlayerRay = 3, kWallRay = 2;
  static constexpr float kDeathTimeScale = 0.7f;
  static constexpr float kFlashStopSeconds = 0.5f;
  static constexpr const char* kFlashStart = "AStang";
  static constexpr const char* kFlashStop = "ASgiam";

  Handle<TransformBoss_DuviController> duviController;
  AudioClip featherAudio, strikeAudio, strikePrepareAudio;
  Handle<GameObject> posHitDame;
  bool isAttackSkill_1 = false, isActionAttackSkill_1 = false, isEffectSkill_1 = false,
       isAttackSkill_2 = false, isAttackNormal = false, isAction = false, isAttackSkill = false,
       isDie = false;
  Vector2 vector3TransformRight, vector3TransformLeft;
  float yNew_Skill_1 = 3, yNew_Skill_2 = 1;
  Vector2 vector3Appear;
  float timeSkill = 15, timeNomalAttack = 3, timeSkill_1 = 10;
  float hpRoot = 0, hpCur = 0, damage = 0, damageSkill_1 = 0, damageSkill_2 = 0;
  float speed = 2, speedNormal = 8, speedSkill_1 = 20;
  LayerMask playerLayerMask, groundLayerMask;
  Handle<GameObject> positionRaycast, positionShoot;
  std::string spearTemplate;
  TransformBoss_SpearPool* m_TransformBoss_SpearPool = nullptr;
  Handle<ParticleSystem> objParticleFeather;
  Handle<GameObject> transformLeft, transformRight;
  std::string animSkillOld;
  Handle<TransformBoss_PlatformController> transformBoss_PlatformController;
  Handle<SkeletonAnimation> skeletonDeadFx;

  // Countdowns, read by tests and the scene's debug view.
  float skillCountdown() const { return skillCountdown_; }
  float volleyCountdown() const { return volleyCountdown_; }

  void Hurt(float damage);
  void HitDame(float multiplier);
  static const HitRuleTable& HitTable();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  bool Resting() const;
  bool FacingRight() const;
  void Turn();
  void FaceX(float x);
  void Patrol();
  void Appear();
  void ShowPlatforms();
  void PlayLoop(const std::string& name);
  void StartSkill();
  void DeadlyStrike();
  void SweepStep();
  void StopSkill_1();
  void OverTime_Skill_1();
  void FeatherStorm();
  void FeatherReturn();
  void StartSkillRoutine(Routine routine);
  void OnBodyEvent(const AnimationEvent& event);
  Routine Volley();
  Routine Dash();
  Routine Rest();
  Routine Spray();
  Routine Death();

  float skillCountdown_ = 0, volleyCountdown_ = 0, sweepLeft_ = 0;
  RoutineHandle skill_, volley_;
  Subscription onBodyEvent_, onDeadFx_;
};

}  // namespace game

#pragma once
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/RaycastHit2D.hpp"
#include "game/bosses/boss_room/BossRoomTypes.hpp"
#include "game/creeps/HitRule.hpp"

class AudioSource;
class BoxCollider2D;
class Renderer;
class SkeletonAnimation;

namespace game {

class BossObject_LaserHurt;
class HurtFlashEffect;

// The God Eye, the Boss Room's only target: comes out, aims at the mecha, fires a short beam,
// teleports and fires again until its attack time is used up or its phase ends, then leaves.
// Its hits lower the room's health; below a quarter a hit larger than what is left kills it,
// and its death effect wins the battle.
class BossObject_GodEyesController : public Behaviour {
 public:
  enum class State { None = 0, Idle = 1, Appear = 2, Disappear = 3, Attack = 4, Dead = 5 };
  static constexpr float kStep = 0.02f, kAimSeconds = 2, kBurstSeconds = 0.5f, kAimFollow = 0.1f;
  static constexpr float kRay = 20, kBeamScale = 1.7f, kBeamExtra = 0.2f, kBeamWidth = 0.35f;
  static constexpr float kWide = 1, kNarrow = 0.45f, kFadeSeconds = 1, kSightOut = 0.5f;
  static constexpr float kAppearCost = 0.8f, kTeleportCost = 0.7f, kLeaveBelow = 1.5f;
  static constexpr float kKillShare = 0.25f;

  AudioClip ac_Laser, ac_WM_Idle, ac_Dead;
  Handle<AudioSource> audioSource_GE;
  ObjectInfor objectInfor{TypeObjectBossRoom::GodEye, 0};
  Handle<GameObject> posHitDame;
  Vector2 postionStart;
  Handle<Renderer> spriteRendererLaserChil, spriteRendererLaserChil_Effect;
  Handle<BoxCollider2D> boxCollider2D_LaserChil;
  Handle<BossObject_LaserHurt> bossObject_LaserHurt;
  Handle<GameObject> effectImpackLaser;
  float minY_EffectImpack = -2.8f;  // world y at or below which the beam hits the floor
  Handle<GameObject> objFollowTarget, vectorDirection;
  LayerMask layerMask;
  RaycastHit2D hit;
  Vector2 target;
  bool autoLoop = false, isFacingRight = false, isDamage = false, isAttack = false, isTeleport = false;
  Handle<SkeletonAnimation> skeletonAnimation;
  std::string animAppear, animDead, animDisapear, animIdle, animAttack;
  Handle<Renderer> sprMeasure, sprSafeCircle;
  float minX = -4.28f, maxX = 4.28f, minY = -2, maxY = 0;
  Handle<SkeletonAnimation> skeletonDeadFx;
  Handle<HurtFlashEffect> hurtFlash;
  State currentState = State::None;

  static const HitRuleTable& HitTable();
  void HitDame(float multiplier);
  void HurtBoss(float damage);
  void GetHit();

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  bool PhaseRuns() const;
  void StartAttack();
  void StopShooting();
  void StopAttackRoutines();
  void StartAction(Routine routine);
  void CastBeam();
  void SetBeamSize(float length);
  void FadeRing(float alpha);
  void ClearSkeleton();
  Until PlayOnce(const std::string& name);
  // Fades out and plays the disappearing animation; done when it completes.
  Until Vanish();
  Routine AppearRoutine();
  Routine AttackRoutine();
  Routine Flicker();
  Routine Teleport();
  Routine Leave();
  Routine Death();

  RoutineHandle action_, attack_, flicker_;
  Subscription onDeadFx_;
};

}  // namespace game

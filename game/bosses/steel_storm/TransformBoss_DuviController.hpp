#pragma once
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/Layers.hpp"
#include "game/creeps/HitRule.hpp"

class BoxCollider2D;
class Rigidbody2D;
class SkeletonAnimation;
class TrackEntry;
struct AnimationEvent;

namespace game {

class HurtFlashEffect;
class PlayerController;
class TransformBossController;

// Rivov Evozi's ground form: walks up to the mecha, fights it in melee bouts and, every
// timeSkill seconds of fighting, lands a special blow after a warning. When its health is gone
// the body rises into the flying form. It owns the body's skeleton, rigid body and collider.
class TransformBoss_DuviController : public Behaviour {
 public:
  static constexpr float kDefaultWarning = 1.5f;
  static constexpr float kTutorialHealth = 100;
  static constexpr float kMeleePush = 10;
  static constexpr int kShakePreset = 1;

  Handle<SkeletonAnimation> skeletonAnimation;
  Handle<Rigidbody2D> rg2d;
  Handle<BoxCollider2D> box2D;
  AudioClip deadAudio, hit1Audio, hit2Audio, finalHitAudio, pullOutAudio, roarAudio;
  Handle<GameObject> posHitDame;
  std::string animMoSat, animMoSat2, animMoSatSpecial_Ready, animMoSatSpecial, animWalk, animIdle, animDead,
      animMoSatSpecial_Pullhand;
  // The flying form's animations.
  std::string animIdle_Inair, animIdle_Inairiower, animTired, animStandup, animSkill_1, animSkill_2,
      animSkill_1ready;
  std::string animCur;
  float speed = 0, speedNormal = 150;  // walking factor: velocity is frame time times it
  Vector2 vector3StartPoint{0, -3};
  bool ground = false;
  Handle<GameObject> groundCheck;
  LayerMask groundLayer;
  float groundRatio = 0.8f;
  bool isFacingRight = true;
  bool isAttackSkill = false, isUseComboSkill = false, isUseNormalSkill = false, isDie = false;
  bool isPlayerDead = false;  // a scene switch: while set neither form takes hits
  float timeSkill = 10;
  float timeFlash = 1.5f;
  float hpRoot = 0, hpCur = 0;
  float damage = 0, ratioDamage = 1, damageCur = 0;
  Handle<HurtFlashEffect> hurtFlashEffect;

  static constexpr const char* kStepStart = "Stepstart";
  static constexpr const char* kStepStop = "Stepstop";
  static constexpr const char* kShake = "Shake";
  static constexpr const char* kSoundAttack = "Sound_attack";

  void Hurt(float damage);
  void HitDame(float multiplier);
  void ClearAnim();
  void SetAnimation(const std::string& name, bool loop);
  // The special's warning.
  void Flash();
  void Turn();

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;

  // The mecha's hits on the ground form weigh as on a creep.
  static const HitRuleTable& HitTable();

 private:
  void Move(const PlayerController& mecha);
  void StartTimed(Routine routine);
  void OnAnimationEvent(const AnimationEvent& event);
  void Shake() const;
  Routine SkillTimer();
  Routine Warning();
  Routine SpecialBlow();
  Routine MeleeBout();
  Routine Transformation();

  RoutineHandle timed_;
  Subscription onEvent_;
};

}  // namespace game

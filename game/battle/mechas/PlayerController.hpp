#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "game/data/MechaTables.hpp"

class AudioSource;
class BoxCollider2D;
class CharacterMover2D;
class SkeletonAnimation;

namespace game {

class HurtFlashEffect;
struct ElementCharacter;

// The playable mecha: turns the controls into movement on its ray-cast mover (walk, jump, a
// second jump in the air, dash), takes its health and damage from its roster entry, receives
// every hit and push, dies, and plays the teleport into a boss area. The six mecha kinds derive
// from it and bring their attack and special skill through the virtual slots.
class PlayerController : public Behaviour {
 public:
  // Names of the controls.
  static constexpr const char* kHorizontal = "Horizontal";
  static constexpr const char* kJump = "Jump";
  static constexpr const char* kAttack = "Attack";
  static constexpr const char* kSpecial = "Special";
  static constexpr const char* kDash = "Dash";

  // Rules of the movement.
  static constexpr float kSteerSpeed = 5;          // full "Horizontal", whatever the kind's speed
  static constexpr float kSmoothTime = 0.1f;       // of the horizontal speed
  static constexpr float kWindSmoothTime = 0.5f;   // under a fan's wind
  static constexpr float kDoubleJumpShare = 0.8f;  // of the jump speed
  static constexpr float kCeilingBounce = -0.2f;   // vertical speed after a head bump
  static constexpr Vector2 kDashVelocity{60, 3};   // facing right
  static constexpr float kDashSeconds = 0.4f;      // real time
  static constexpr float kDashCooldown = 6;
  static constexpr float kMinFreezeSeconds = 0.1f;  // a push with no freeze time
  static constexpr float kDeathHideSeconds = 1;
  static constexpr float kBossTeleportSeconds = 0.6f;
  static constexpr float kLowHealthShare = 0.4f;
  static constexpr float kHeavyFormDamageShare = 0.3f;
  static constexpr float kKeptHealthAfterDeath = 2;  // raid and campaign mechas keep this much

  // Template data.
  Handle<AudioSource> fxSound;
  AudioClip audioJump, audioDash;
  float timeToJumpApex = 0.45f;
  Vector2 normalScaleRight{0.7f, 0.7f};
  Vector2 normalScaleLeft{-0.7f, 0.7f};
  std::vector<Handle<GameObject>> pointHitDames;  // foes aim at these points of the body
  std::string flyLower = "fly", jumpDouble = "jump_double", runLower = "run", idleLower = "idle",
              getHitAnim = "hit", dead = "dead", dash = "dash", specialSkill = "skill",
              transitionBoss = "transition_boss";

  // Worked out at start.
  PlayerData data;
  float jumpHeight = 0;
  float moveSpeed = 0;  // only the kick given when the mecha turns round
  float gravity = 0;
  float jumpVelocity = 0;
  float dame = 0;      // what the attacks deal right now; the combos change it
  float saveDame = 0;  // the base damage the combos work from
  float maxHealth = 0;
  int typeMecha = 0;
  int indexHero = 0;  // team slot, index into the battle manager's per-slot arrays
  bool isPassTutoria = false;

  // State; hazards write some of it.
  Vector2 velocity;
  float velocityXSmoothing = 0;
  float targetVelocityX = 0;
  float timeCombo = 1;
  int numberCombo = 0;
  float isFancreepAttack = 0;   // wind speed of a fan blowing on the mecha, 0 none
  float velocityOfTyphoon = 0;  // read while isTyphoneShow
  bool isDeath = false, isSpring = false, isJumping = false, isFrezee = false, isTranslateBossRoom = false,
       isSpider = false, isTyphoneShow = false, waitDoubleJump = false, isMoveRight = true, isJump = false,
       isDoubleJump = false, isAttack = false, isCanAttack = false, isCanDash = true, isReloadDash = true,
       isReloadSkill = true, isCanUsingSkill = true, isDmode = false;

  // Called by foes, hazards and the level.
  void TakeDamage(float damage);
  // direction true pushes toward negative x.
  void HitKnockBack(bool direction, float power, float timeFrezze);
  void IdleAnimSpider();
  void OutSpider();
  // The teleport into a boss area: 0 Boss Room, 1 transforming boss, 2 nothing more.
  void TransitionBossMap(int typeBoss);
  void IdleAnim();
  void Hit();
  void Jump();
  // Press and release of an on-screen attack button.
  void CanAttack();
  void CanNotAttack();

  // The mecha's roster entry, looked up again each time (the roster may move in memory).
  ElementCharacter* characterInformation() const;

  void Start() override;
  void Update() override;
  void OnParticleCollision(GameObject& other) override;

 protected:
  // Virtual slots of the kinds, in slot order.
  // End of the start-up.
  virtual void OnStart() {}
  // Every frame; each kind tests isCanAttack itself.
  virtual void Attack() {}
  // Every frame the "Special" button is held.
  virtual void SpecialSkill() {}
  // Every frame the "Dash" button is held.
  virtual void Dash();

  // The skill rule every kind's SpecialSkill follows: starts the skill when the slot has the
  // energy, the cooldown is over and the mecha is neither in a web nor dashing; blinks the
  // energy bar when only the energy is short. The cooldown pays the energy; a lock of 0 keeps
  // the mecha free. True when the skill starts.
  bool StartSpecialSkill(float cooldown, float lockSeconds);
  void Dead();
  // Looping on track 0; unless restart, nothing when it already plays there.
  void PlayLoop(const std::string& animation, bool restart);
  void PlayOnce(const std::string& animation);
  void PlaySound(const AudioClip& clip);
  bool Below() const;
  bool Above() const;

  Handle<SkeletonAnimation> skeletonAnim;
  Handle<CharacterMover2D> controller;
  Handle<BoxCollider2D> hitCollider;
  Handle<HurtFlashEffect> hurtFlash;
  RoutineHandle ie_Jump;
  RoutineHandle ie_Attack;

 private:
  Routine RisingRoutine();
  Routine DoubleJumpRoutine();
  Routine FallingRoutine();
  void JumpRules();
  void MovementRules();
  void Steer();
  void ApplyFacing(bool right);
  void ShowHealth(float health) const;
  bool TestMode() const;

  int characterObjectId_ = -1;
  bool started_ = false;
};

}  // namespace game

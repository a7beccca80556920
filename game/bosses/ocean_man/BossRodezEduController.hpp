#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/Layers.hpp"
#include "game/creeps/HitRule.hpp"
#include "game/data/BossTables.hpp"

class AudioSource;
class Image;
class Rigidbody2D;
class SkeletonAnimation;
class Text;
class TrackEntry;
struct AnimationEvent;

namespace game {

class BossRodezEdu_Shield;
class BossRodezEdu_Typhoon;
class HurtFlashEffect;

// Rodez Edu: moves only by jumps, slides and flights between the arena's anchors and shoots.
// Between jumps with a volley of three shots it uses its hydro shield (hits go to the shield
// until it breaks; it lobs while it is up), its typhoon (a spin that pulls the mecha in, then a
// stun) and its wave (four surges toward the mecha, each rising to fire four shots downward).
// Every move, skill, stun and its death share one routine slot.
class BossRodezEduController : public Behaviour {
 public:
  static constexpr const char* kName = "RODEZ EDU";
  static constexpr int kWaveSurges = 4;
  static constexpr int kVolleyShots = 3;
  static constexpr float kVolleySpacing = 0.35f;
  static constexpr float kJumpPower = 6;
  static constexpr float kSecondsPerUnit = 0.2f / 3;
  static constexpr float kAppearDelay = 0.2f;
  static constexpr float kNearSurge = 3;
  static constexpr float kSlideSeconds = 1.2f;
  static constexpr float kSurfPast = 3;
  static constexpr float kRise = 8, kRiseSeconds = 0.4f, kFallSeconds = 0.3f, kShotPause = 0.1f;
  static constexpr float kTyphoonReach = 2;
  static constexpr float kShotSpeed = 6;
  static constexpr float kAimAbove = 0.5f;
  static constexpr float kLobGravityScale = 2;
  static constexpr float kSkyEdge = 2;
  static constexpr float kDeadSeconds = 1.867f;
  static constexpr float kSoundIn = 0.25f, kSoundOut = 0.05f;
  static constexpr std::array<float, 3> kLobOffsets{7, 11, 16};
  static constexpr std::array<float, 4> kSkyOffsets{5, 9, 14, 19};
  static constexpr const char* kAttackEvent = "Attack";
  static constexpr const char* kBuffEvent = "Buff";

  // What the idle boss does next, from which skills are ready and a draw r in [0, 99].
  enum class Choice { Nothing, Jump, Shield, Typhoon, Wave };
  static bool NeedsDraw(bool shieldReady, bool typhoonReady, bool waveReady);
  static Choice Choose(bool shieldReady, bool typhoonReady, bool waveReady, int r);
  // Where a surf toward the mecha at tx ends, from bx, between the anchors' x left and right.
  static float SurfEnd(float tx, float bx, float left, float right);
  // The lob's launch velocity to T from O at launchAngle degrees under the physics gravity;
  // its sign follows the facing.
  static Vector2 LaunchVelocity(Vector2 target, Vector2 origin, float launchAngle, bool facingRight);

  AudioClip ac_Dead, ac_Jump, ac_Shoot, ac_Surf, ac_ShieldCreate, ac_Typhoon, ac_Warning;
  Handle<AudioSource> audioSource_OM;
  int levelBoss = 0;
  BossRodezEduLevel bossRodezEduLevelCurrent;
  float hpCur = 0, hpRoot = 0, damage = 0;
  Handle<Image> imgSliderHealthBoss;
  Handle<Text> txtBossName;
  Handle<GameObject> panelHealth;
  Handle<GameObject> posHitDame;
  Handle<BossRodezEdu_Shield> bossRodezEdu_Shield;
  Handle<BossRodezEdu_Typhoon> bossRodezEdu_Typhoon;
  Handle<GameObject> waveBox;
  Handle<SkeletonAnimation> skeletonAnimation, skeletonDead;
  Handle<GameObject> skeletonGhost;
  Handle<HurtFlashEffect> hurtFlashEffect;
  Handle<Rigidbody2D> rg2d;

  std::string animIdle, animDead, animHydroShield_Start, animHydroShield_Mix, animOceanWave, animOceanWave_end,
      animOceanWave_ready, animOceanWave_end_mix, animOceanTyphoon, animOceanTyphoon_start, animOceanTyphoon_end,
      animOceanTyphoon_Warning, animNormalAttack, animAttack_Inair, animNormalAttack_HydroShield, animStun,
      animJump_ready, animJump, animCur;

  bool isFacingRight = false, isUseAnim_NormalAttack = false, isUseAnim_HydroShield = false,
       isUseAnim_HydroShield_Shoot = false, isUseAnim_OceanWave = false, isUseAnim_OceanTyphoon = false,
       isRunning_Anim_OceanTyphoon = false, isJump = false, isUseAnim_Jump = false, isDead = false,
       isAppear = false, ground = false, isPositionLeft = false;
  int numWave_Cur = 1;

  Handle<GameObject> groundCheck;
  float groundRatio = 0.2f;
  LayerMask layerMask_Ground;

  float timeDelaySkill_HydroShield = 0, timeDelaySkill_OceanWave = 0, timeDelaySkill_OceanTyphoon = 0;
  float timeCoolDownSkill_HydroShield = 20, timeCoolDownSkill_OceanWave = 25, timeCoolDownSkill_OceanTyphoon = 18;
  float timeStun_Skill_Typhoon = 3, timeLoop_Skill_Typhoon = 5, time_Wait_After_Shoot = 2;
  float timeStart_Skill_Ocean_Wave_Fly_Root = 0, timeStop_Skill_Ocean_Wave_Fly_Root = 0.3f;
  float timeStart_Skill_Ocean_Wave_Fly_Shoot = 0, timeStop_Skill_Ocean_Wave_Fly_Shoot = 0.3f;
  float speed_Skill_Wave = 8, distanceOffset = 5, LaunchAngle = 45;

  Vector2 target, targetPos, TargetObjectTF;
  Handle<GameObject> posFire_Normal, posFire_Skill_Wave, posFire_Skill_Shield;
  std::array<Vector2, 2> listPaths{};
  std::array<Vector2, kWaveSurges> listPos_Fire_Skill_Wave{};
  int countBullet = 0;

  void HitDame(float multiplier);
  void Hurt(float damage);
  void SetShowHP(float damage);
  // The hit rule of the boss (the creeps' multipliers).
  static const HitRuleTable& HitTable();

  // Moves, skills and the facing, public for the scene's debug view and tests.
  void UseAnim_Jump();
  void UseAnim_NormalAttack();
  void UseAnim_Hydroshield();
  void UseAnim_Ocean_Typhoon();
  void UseAnim_Ocean_Wave();
  void FindTarget();
  void Flip();
  Vector2 PositionJump() const;
  Vector2 PositionJump_OceanWave();
  Vector2 GetVelocity(Vector2 targetPoint, Vector2 origin);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  void Restart(Routine routine);
  void SetAnimation(const std::string& name, bool loop, int track);
  void ClearAnim();
  void ClearAnim_Layer(int track);
  std::shared_ptr<TrackEntry> Play(int track, const std::string& name, bool loop);
  void Ghost(bool on);
  void Still();
  void TickTimers(float dt);
  void Choose();
  void FindTarget_OceanWave_OnSky();
  void LobTargets(std::array<Vector2, kVolleyShots>& out) const;
  void FireBullet(Vector2 at, float gravityScale, Vector2 velocity, bool turnToVelocity);
  void HandleEvent(const AnimationEvent& event);
  void Set_Sound_OceanWave(const AudioClip& clip);
  void Stop_Sound_OceanWave();
  void ShowWaveBox(bool on);
  void Jump(Vector2 to);
  void Landed();
  void UseAnim_Ocean_Wave_Element();
  void Jump_Wave_Typhoon(Vector2 to);
  void Surf();
  void UseAnim_Ocean_Wave_FlyAndShoot();

  Routine Delay_Appear();
  Routine DelayJump();
  Routine Delay_UseAnim_NormalAttack();
  Routine Delay_UseAnim_HydroShield();
  Routine LobVolley();
  Routine Delay_UseAnim_Ocean_Typhoon();
  Routine Delay_Loop_Anim_Ocean_Typhoon();
  Routine Delay_Stun_AfterSkill_Typhoon();
  Routine DelayJump_Root();
  Routine Delay_Anim_Jump_Hiden_Near();
  Routine Delay_Anim_Jump_Hiden();
  Routine Delay_Fly_Skill_Ocean();
  Routine DelayShootInSky();
  Routine DelayDie();

  RoutineHandle slot_;
  Subscription onEvent_, onDeadEvent_;
};

}  // namespace game

/*
 * Builds the fight's objects in code and links them. Build makes the arena first, then the body
 * with its sensors, and hands the finished boss to the manager; both the root and the body end up
 * hidden. RegisterTemplates supplies the builders for the shots and impacts, under the same names
 * that Build gives the manager for its pools. Sizes and positions derive from a few constants, so
 * the floor height, the standing height and the anchors have to stay in step.
 */
#include "game/bosses/ocean_man/OceanManArena.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/battle/mechas/HurtFlashEffect.hpp"
#include "game/bosses/BossArenaParts.hpp"
#include "game/bosses/ocean_man/BossRodezEduController.hpp"
#include "game/bosses/ocean_man/BossRodezEduManager.hpp"
#include "game/bosses/ocean_man/BossRodezEdu_Bullet_Controller.hpp"
#include "game/bosses/ocean_man/BossRodezEdu_Bullet_Impact_Controller.hpp"
#include "game/bosses/ocean_man/BossRodezEdu_Shield.hpp"
#include "game/bosses/ocean_man/BossRodezEdu_Typhoon.hpp"
#include "game/bosses/ocean_man/BossRodezEdu_Wave.hpp"
#include "game/frame/ObjTag.hpp"

namespace game::OceanManArena {

namespace {

// The arena lies where the boss area's camera bounds look: a floor whose top is at y 3 between two
// walls, the anchors at the body's standing height near each wall.
constexpr float kFloorTop = 3;
constexpr Vector2 kBodySize{2.2f, 2.4f};
// The body's position is its centre: 3 + 2.4 / 2 = 4.2 puts its feet on the floor.
constexpr float kStandY = kFloorTop + kBodySize.y / 2;
constexpr Vector2 kMechaStart{6, kFloorTop + 0.05f};
constexpr float kLeftX = 4, kRightX = 29;
constexpr Color kBodyColor{0.25f, 0.5f, 0.8f, 1};
constexpr Color kFlashColor{1, 0.3f, 0.3f, 1};
constexpr const char* kBodySkeleton = "boss_rodez_edu";
constexpr Color kWallColor{0.2f, 0.3f, 0.4f, 1};
constexpr const char* kBulletSkeleton = "boss_rodez_edu_bullet";

using BossArenaParts::Child;

// A trigger of the boss that senses the mecha or its attacks.
GameObject& Sensor(Engine& engine, Transform& body, const char* name, Vector2 size, Color color) {
  GameObject& sensor = Child(engine, body, name, {});
  sensor.SetLayer(Layers::kBoss);
  // A kinematic body is not moved by gravity or contacts, so the sensor keeps its place on the
  // boss.
  sensor.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
  auto& box = sensor.AddComponent<BoxCollider2D>();
  box.SetSize(size);
  box.SetTrigger(true);
  auto& look = sensor.AddComponent<Renderer>();
  look.size = size;
  look.color = color;
  look.sortingOrder = 8;
  // The sensor is handed back hidden, so the caller can add the behaviour and set its boss before
  // the first showing. The shield depends on this, as its OnEnable reads its health from the boss.
  sensor.SetActive(false);
  return sensor;
}

void BuildBullet(GameObject& root) {
  root.SetLayer(Layers::kEnemy);
  // Without gravity the shot keeps the flight the boss gives it instead of dropping.
  root.AddComponent<Rigidbody2D>().SetGravityScale(0);
  auto& ball = root.AddComponent<CircleCollider2D>();
  // A radius of 0.25 matches the drawn size of 0.5.
  ball.SetRadius(0.25f);
  ball.SetTrigger(true);
  auto& look = root.AddComponent<Renderer>();
  look.size = {0.5f, 0.5f};
  look.color = {0.4f, 0.8f, 1, 1};
  look.sortingOrder = 25;
  auto& skeleton = root.AddComponent<SkeletonAnimation>();
  skeleton.skeletonName = kBulletSkeleton;
  // The controller has to sit on the root, where the pool object looks for it with GetComponent.
  auto& bullet = root.AddComponent<BossRodezEdu_Bullet_Controller>();
  bullet.skeletonAnimation = &skeleton;
  bullet.animName = "fly";
}

void BuildImpact(GameObject& root) {
  // The impact has no collider and so touches nothing; the shot has already dealt the damage.
  root.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
  auto& look = root.AddComponent<Renderer>();
  look.size = {1, 1};
  look.color = {0.7f, 0.9f, 1, 0.8f};
  look.sortingOrder = 26;
  auto& skeleton = root.AddComponent<SkeletonAnimation>();
  // Shot and impact share one skeleton and differ only in the animation they play.
  skeleton.skeletonName = kBulletSkeleton;
  auto& impact = root.AddComponent<BossRodezEdu_Bullet_Impact_Controller>();
  impact.skeletonAnimation = &skeleton;
  impact.animName = "impact";
}

void BuildHud(Transform& hud, BossRodezEduController& boss) {
  BossArenaParts::BuildHealthBarFor(boss, hud, "BossHealth5", {0.2f, 0.5f, 0.9f, 1});
}

void SetAnimationNames(BossRodezEduController& boss) {
  // These names have to match the animations in the body's skeleton, so a rename there must be
  // repeated here.
  boss.animIdle = "idle";
  boss.animDead = "dead";
  boss.animHydroShield_Start = "shield_start";
  boss.animHydroShield_Mix = "shield_mix";
  boss.animOceanWave = "wave";
  boss.animOceanWave_end = "wave_end";
  boss.animOceanWave_ready = "wave_ready";
  boss.animOceanWave_end_mix = "wave_end_mix";
  boss.animOceanTyphoon = "typhoon";
  boss.animOceanTyphoon_start = "typhoon_start";
  boss.animOceanTyphoon_end = "typhoon_end";
  boss.animOceanTyphoon_Warning = "typhoon_warning";
  boss.animNormalAttack = "attack";
  boss.animAttack_Inair = "attack_inair";
  boss.animNormalAttack_HydroShield = "attack_shield";
  boss.animStun = "stun";
  boss.animJump_ready = "jump_ready";
  boss.animJump = "jump";
  // The Shoot window, 0.2 to 0.5, lies inside the Root window, 0.1 to 0.5, and both end together.
  boss.timeStart_Skill_Ocean_Wave_Fly_Root = 0.1f;
  boss.timeStop_Skill_Ocean_Wave_Fly_Root = 0.5f;
  boss.timeStart_Skill_Ocean_Wave_Fly_Shoot = 0.2f;
  boss.timeStop_Skill_Ocean_Wave_Fly_Shoot = 0.5f;
}

void SetClips(BossRodezEduController& boss) {
  boss.ac_Dead = AudioClip::Named("boss_dead");
  boss.ac_Jump = AudioClip::Named("boss_rodez_jump");
  boss.ac_Shoot = AudioClip::Named("boss_rodez_shoot");
  boss.ac_Surf = AudioClip::Named("boss_rodez_surf");
  boss.ac_ShieldCreate = AudioClip::Named("boss_rodez_shield");
  boss.ac_Typhoon = AudioClip::Named("boss_rodez_typhoon");
  boss.ac_Warning = AudioClip::Named("boss_rodez_warning");
}

}  // namespace

void RegisterTemplates(Engine& engine) {
  engine.RegisterTemplate(kBulletTemplate, BuildBullet);
  engine.RegisterTemplate(kImpactTemplate, BuildImpact);
}

GameObject& Build(Engine& engine, Transform& hud) {
  GameObject& root = engine.CreateGameObject("BossRodezEdu");
  auto& manager = root.AddComponent<BossRodezEduManager>();
  manager.bulletTemplate = kBulletTemplate;
  manager.impactTemplate = kImpactTemplate;

  Transform& arena = engine.CreateGameObject("Arena", &root.transform()).transform();
  // The position is the centre: 2.5 with a height of 1 puts the top at 3. The floor spans x -1.5
  // to 34.5, past both walls.
  BossArenaParts::Solid(engine, arena, "Floor", {16.5f, kFloorTop - 0.5f}, {36, 1}, kWallColor);
  // Both walls start at y 2, one below the floor's top, so no gap is left at the corners.
  BossArenaParts::Solid(engine, arena, "WallLeft", {0.5f, 10}, {1, 16}, kWallColor);
  BossArenaParts::Solid(engine, arena, "WallRight", {32.5f, 10}, {1, 16}, kWallColor);
  manager.leftPos = &Child(engine, arena, "LeftPos", {});
  manager.leftPos->transform().SetPosition({kLeftX, kStandY});
  manager.RightPos = &Child(engine, arena, "RightPos", {});
  manager.RightPos->transform().SetPosition({kRightX, kStandY});
  GameObject& start = Child(engine, arena, "StartPointBoss", {});
  start.transform().SetPosition(kMechaStart);
  start.SetTag(ObjTag::startPointBoss);

  GameObject& body = engine.CreateGameObject("Body", &root.transform());
  body.SetLayer(Layers::kBoss);
  // The boss starts on the right anchor, already standing on the floor.
  body.transform().SetPosition({kRightX, kStandY});
  auto& rigid = body.AddComponent<Rigidbody2D>();
  // Rotation is frozen so that contacts cannot tip the body over; it can still move and fall.
  rigid.SetConstraints(kFreezeRotation);
  body.AddComponent<BoxCollider2D>().SetSize(kBodySize);
  auto& look = body.AddComponent<Renderer>();
  look.size = kBodySize;
  look.color = kBodyColor;
  look.label = "RODEZ EDU";
  look.sortingOrder = 9;
  auto& skeleton = body.AddComponent<SkeletonAnimation>();
  skeleton.skeletonName = kBodySkeleton;
  auto& flash = body.AddComponent<HurtFlashEffect>();
  flash.flashColor = kFlashColor;
  auto& sound = body.AddComponent<AudioSource>();

  auto& boss = body.AddComponent<BossRodezEduController>();
  SetAnimationNames(boss);
  SetClips(boss);
  boss.audioSource_OM = &sound;
  boss.skeletonAnimation = &skeleton;
  boss.hurtFlashEffect = &flash;
  // The check point is at the feet, 1.2 below the centre, and the mask below limits the check to
  // the ground layer.
  boss.groundCheck = &Child(engine, body.transform(), "GroundCheck", {0, -kBodySize.y / 2});
  boss.layerMask_Ground = LayerMask::Of(Layers::kGround);
  boss.posHitDame = &Child(engine, body.transform(), "PosHitDame", {});
  // The points are spread over the body and stay inside its half size of 1.1 by 1.2.
  for (const Vector2 point : {Vector2{0, 0.6f}, Vector2{-0.4f, 0}, Vector2{0.4f, -0.3f}})
    Child(engine, boss.posHitDame->transform(), "Point", point);
  // With the boss standing at y 4.2, the three muzzles are at 4.6, 3.6 and 5.
  boss.posFire_Normal = &Child(engine, body.transform(), "FireNormal", {0, 0.4f});
  boss.posFire_Skill_Wave = &Child(engine, body.transform(), "FireWave", {0, -0.6f});
  boss.posFire_Skill_Shield = &Child(engine, body.transform(), "FireShield", {0, 0.8f});
  GameObject& ghost = Child(engine, body.transform(), "Ghost", {});
  auto& trail = ghost.AddComponent<Renderer>();
  // The ghost has the body's size and colour at 0.35 opacity, and its order of 8 puts it behind
  // the body's 9.
  trail.size = kBodySize;
  trail.color = {kBodyColor.r, kBodyColor.g, kBodyColor.b, 0.35f};
  trail.sortingOrder = 8;
  ghost.SetActive(false);
  boss.skeletonGhost = &ghost;

  // The shield reaches 0.5 past the body at each side and 0.4 above and below, so an attack from
  // outside meets it before the body.
  GameObject& shieldObject = Sensor(engine, body.transform(), "HydroShield", {3.2f, 3.2f}, {0.3f, 0.7f, 1, 0.35f});
  auto& shield = shieldObject.AddComponent<BossRodezEdu_Shield>();
  // The link goes both ways: the shield reads its health from the boss and reports its break, and
  // the boss can reach the shield.
  shield.bossRodezEdu = &boss;
  boss.bossRodezEdu_Shield = &shield;
  // The area reaches 3 to each side of the boss's centre. This bounds only the damage, since the
  // pull does not depend on contact.
  GameObject& areaObject = Sensor(engine, body.transform(), "TyphoonArea", {6, 5}, {0.5f, 0.8f, 1, 0.2f});
  auto& area = areaObject.AddComponent<BossRodezEdu_Typhoon>();
  area.bossRodezEdu = &boss;
  boss.bossRodezEdu_Typhoon = &area;
  GameObject& waveObject = Sensor(engine, body.transform(), "WaveBox", {2.6f, 2.6f}, {0.3f, 0.6f, 1, 0.3f});
  waveObject.AddComponent<BossRodezEdu_Wave>().bossRodezEdu = &boss;
  boss.waveBox = &waveObject;

  // The effect hangs under the root and not the body, so hiding the body does not hide it.
  boss.skeletonDead = &BossArenaParts::BuildDeathEffect(engine, root.transform(), {0.6f, 0.9f, 1, 0.6f});

  BuildHud(hud, boss);
  manager.bossRodezEduController = &boss;
  // The body has its own hidden state, so showing the root does not show the boss by itself; the
  // manager does that once its pools and data are set.
  body.SetActive(false);
  root.SetActive(false);
  return root;
}

}  // namespace game::OceanManArena

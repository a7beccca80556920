/*
 * Builds the twins' fight in code: the templates for the pooled shots and bursts, the floor, walls
 * and posts, both twins with their parts, and Exa's laser. RegisterTemplates ties the template
 * names to their builders, and Build hands the same names to the pair's controller, which asks for
 * its pools by them. Build creates the controller first, then the arena, then the twins, and links
 * them last because each link needs both ends to exist. The root is returned inactive.
 */
#include "game/bosses/dra_exa/DraExaArena.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/battle/mechas/HurtFlashEffect.hpp"
#include "game/bosses/BossArenaParts.hpp"
#include "game/bosses/dra_exa/BossDraController.hpp"
#include "game/bosses/dra_exa/BossDraExaController.hpp"
#include "game/bosses/dra_exa/BossDraExa_BoxController.hpp"
#include "game/bosses/dra_exa/BossExaController.hpp"
#include "game/bosses/dra_exa/BossExa_LaserController.hpp"
#include "game/bosses/dra_exa/MeteoriteController.hpp"
#include "game/bosses/dra_exa/TwinImpacts.hpp"
#include "game/frame/ObjTag.hpp"

namespace game::DraExaArena {

namespace {
constexpr Color kGroundColor{0.35f, 0.37f, 0.42f, 1};
constexpr Color kDeathFxColor{1, 0.8f, 0.4f, 0.6f};

// The arena lies inside the boss area's camera bounds: a floor whose top is at y 3 between two
// walls, the standing posts near the walls and the swap's landing posts nearer the middle. A
// twin's origin is at its feet, so the posts stand on the floor.
constexpr float kFloorTop = 3;
constexpr float kPostY = kFloorTop + 0.02f;
// The posts mirror each other around x 20, the middle of the arena and the mecha's start: 6 and 34
// are 14 away, 12 and 28 are 8 away.
constexpr float kLeftStand = 6, kLeftLanding = 12, kRightLanding = 28, kRightStand = 34;
constexpr Vector2 kMechaStart{20, kFloorTop + 0.05f};
constexpr Vector2 kBodySize{2, 2.6f};
constexpr Vector2 kBoxSize{4, 2.6f};
constexpr float kMuzzleHeight = 1.4f;
constexpr float kRayHeight = 0.8f;  // at the mecha's chest
constexpr float kLaserHeight = 0.3f;
constexpr Color kFlashColor{1, 0.3f, 0.3f, 1};
constexpr const char* kTwinSkeleton = "boss_dra_exa";
constexpr const char* kShotSkeleton = "boss_dra_exa_shots";

using BossArenaParts::Child;
using BossArenaParts::Solid;

void BuildMeteorite(GameObject& root) {
  root.SetLayer(Layers::kEnemy);
  // Exa's trigger recognises a meteorite by this tag together with a layer other than
  // kBulletPlayer, so tag and layer both matter here.
  root.SetTag(MeteoriteController::kTag);
  // Physics must not spin the body, since MeteoriteController::Update sets the rotation from the
  // velocity every frame.
  root.AddComponent<Rigidbody2D>().SetConstraints(kFreezeRotation);
  auto& circle = root.AddComponent<CircleCollider2D>();
  circle.SetRadius(0.3f);
  // As a trigger the meteorite reports its touches through OnTriggerEnter2D and does not push what
  // it hits.
  circle.SetTrigger(true);
  auto& look = root.AddComponent<Renderer>();
  look.size = {0.6f, 0.6f};
  look.color = {1, 0.45f, 0.1f, 1};
  look.sortingOrder = 25;
  auto& skeleton = root.AddComponent<SkeletonAnimation>();
  skeleton.skeletonName = kShotSkeleton;
  auto& meteorite = root.AddComponent<MeteoriteController>();
  meteorite.skeletonAnimation = &skeleton;
  meteorite.animName = "meteorite";
  meteorite.ac_fire_ball_explosion = AudioClip::Named("boss_fire_ball_explosion");
}

// Shared by both kinds of burst, which differ in controller type, animation name and colour. Their
// sorting order of 26 puts them just above the meteorite's 25.
template <typename Controller>
void BuildImpact(GameObject& root, const char* animation, Color color) {
  auto& look = root.AddComponent<Renderer>();
  look.size = {1.2f, 1.2f};
  look.color = color;
  look.sortingOrder = 26;
  auto& skeleton = root.AddComponent<SkeletonAnimation>();
  skeleton.skeletonName = kShotSkeleton;
  auto& impact = root.AddComponent<Controller>();
  impact.skeletonAnimation = &skeleton;
  impact.animName = animation;
}

void BuildHud(Transform& hud, BossDraExaController& pair) {
  BossArenaParts::BuildHealthBarFor(pair, hud, "BossHealth6", {0.95f, 0.5f, 0.1f, 1});
}

// Both twins use the same animation and sound names because they share one skeleton; a clip
// renamed here changes for both.
void SetAnimations(BossController& twin) {
  twin.animIdle = "idle";
  twin.animDead = "dead";
  twin.animMeleeAttack_Ready = "melee_ready";
  twin.animMeleeAttack_Loop = "melee_loop";
  twin.animMeleeAttack_End = "melee_end";
  twin.animRangeAttack_Ready = "range_ready";
  twin.animRangeAttack_Loop = "range_loop";
  twin.animRangeAttack_End = "range_end";
  twin.animJump_Ready = "jump_ready";
  twin.animJump_InAir = "jump_inair";
  twin.animJump_Landing = "jump_landing";
  twin.animMix = "mix";
  twin.ac_Dead = AudioClip::Named("boss_dead");
  twin.ac_DE_hit = AudioClip::Named("boss_twin_hit");
  twin.ac_DE_Roar = AudioClip::Named("boss_roar");
  twin.ac_Jump = AudioClip::Named("boss_twin_jump");
  twin.ac_Landing = AudioClip::Named("boss_twin_landing");
}

// A twin's body with its skeleton, flash, ray and ground check, hit points, melee box and death
// effect; the kind adds its own attack parts.
template <typename Twin>
Twin& BuildTwin(Engine& engine, Transform& root, const char* name, const std::string& tag, float x,
                Color color) {
  GameObject& body = engine.CreateGameObject(name, &root);
  body.SetLayer(Layers::kBoss);
  // The tag is how the shots tell the twins apart: the laser looks for Dra's tag and the meteorite
  // for Exa's.
  body.SetTag(tag);
  body.transform().SetPosition({x, kPostY});
  auto& rigid = body.AddComponent<Rigidbody2D>();
  rigid.SetConstraints(kFreezeRotation);
  auto& box = body.AddComponent<BoxCollider2D>();
  box.SetSize(kBodySize);
  // The origin is at the feet, so the box is raised by half its height: 2.6 high with its centre
  // at 1.3 covers 0 to 2.6. The sprite below is placed the same way.
  box.SetOffset({0, kBodySize.y / 2});
  auto& look = body.AddComponent<Renderer>();
  look.size = kBodySize;
  look.offset = {0, kBodySize.y / 2};
  look.color = color;
  look.label = name;
  look.sortingOrder = 9;
  auto& skeleton = body.AddComponent<SkeletonAnimation>();
  skeleton.skeletonName = kTwinSkeleton;
  auto& flash = body.AddComponent<HurtFlashEffect>();
  flash.flashColor = kFlashColor;

  auto& twin = body.AddComponent<Twin>();
  SetAnimations(twin);
  twin.skeletonAnimation = &skeleton;
  twin.rg2d = &rigid;
  twin.hurtFlashEffect = &flash;
  twin.posCheck = &Child(engine, body.transform(), "RayOrigin", {0, kRayHeight});
  twin.layerPlayer = LayerMask::Of(Layers::kPlayer);
  twin.posJump = &Child(engine, body.transform(), "Feet", {});
  twin.layerGround = LayerMask::Of(Layers::kGround);
  twin.posHitDame = &Child(engine, body.transform(), "PosHitDame", {});
  // The hit points are children of PosHitDame, spread over the body at heights 2, 1.2 and 0.6
  // above the feet.
  for (const Vector2 point : {Vector2{0, 2}, Vector2{-0.4f, 1.2f}, Vector2{0.4f, 0.6f}})
    Child(engine, twin.posHitDame->transform(), "Point", point);

  // The melee zone is a separate child with its own kinematic body and trigger, so the solid body
  // box stays apart from the zone that deals contact damage.
  GameObject& melee = Child(engine, body.transform(), "MeleeBox", {});
  melee.SetLayer(Layers::kBoss);
  melee.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
  auto& zone = melee.AddComponent<BoxCollider2D>();
  // The zone is 4 wide against the body's 2, so it reaches 1 unit past the body on either side.
  zone.SetSize(kBoxSize);
  zone.SetOffset({0, kBoxSize.y / 2});
  zone.SetTrigger(true);
  melee.AddComponent<BossDraExa_BoxController>().bossController = &twin;

  // The death effect is built under the root and not under the twin's body, so it does not depend
  // on that body staying active.
  twin.skeletonDead = &BossArenaParts::BuildDeathEffect(engine, root, kDeathFxColor);
  return twin;
}

BossExa_LaserController& BuildLaser(Engine& engine, BossExaController& exa) {
  GameObject& muzzle = Child(engine, exa.transform(), "Muzzle", {0, kMuzzleHeight});
  // The beam starts at the left-facing offset: muzzle height 1.4 plus -0.66 puts it 0.74 above the
  // feet. Exa's laser routine sets the offset again for the side she faces before each shot.
  GameObject& beam = Child(engine, muzzle.transform(), "Laser", BossExaController::kFireLeft);
  beam.SetLayer(Layers::kBoss);
  beam.transform().SetLocalScale(BossExa_LaserController::kRestScale);
  beam.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
  auto& box = beam.AddComponent<BoxCollider2D>();
  // Trigger and sprite both start with no width. SetWidth later changes only the x size, so the
  // height given here is the one the beam keeps, apart from its scale.
  box.SetSize({0, kLaserHeight});
  box.SetTrigger(true);
  auto& look = beam.AddComponent<Renderer>();
  look.size = {0, kLaserHeight};
  look.color = {0.4f, 0.9f, 1, 1};
  look.sortingOrder = 20;
  auto& laser = beam.AddComponent<BossExa_LaserController>();
  laser.bossExa = &exa;
  laser.spriteRenderer = &look;
  laser.boxCollider = &box;
  exa.laserController = &laser;
  // The beam itself serves as the firing point, so the distance Exa measures to the mecha starts
  // where the beam does.
  exa.posFire = &beam;
  exa.ac_laser_hit = AudioClip::Named("boss_laser_hit");
  exa.ac_shoot_laser = AudioClip::Named("boss_shoot_laser");
  return laser;
}

}  // namespace

// Uses the same name constants that Build gives to the controller. A name changed on one side only
// would leave a pool asking for a template that is not registered.
void RegisterTemplates(Engine& engine) {
  engine.RegisterTemplate(kMeteoriteTemplate, BuildMeteorite);
  engine.RegisterTemplate(kMeteoriteImpactTemplate, [](GameObject& root) {
    BuildImpact<Meteorite_Impact_Controller>(root, "meteorite_impact", {1, 0.6f, 0.2f, 0.8f});
  });
  engine.RegisterTemplate(kLaserImpactTemplate, [](GameObject& root) {
    BuildImpact<BossExa_Laser_Impact_Controller>(root, "laser_impact", {0.5f, 0.95f, 1, 0.8f});
  });
}

GameObject& Build(Engine& engine, Transform& hud) {
  GameObject& root = engine.CreateGameObject("BossDraExa");
  auto& pair = root.AddComponent<BossDraExaController>();
  // An empty template name makes the controller skip that pool, and the shots then show no burst,
  // so all three are filled in here.
  pair.meteoriteTemplate = kMeteoriteTemplate;
  pair.meteoriteImpactTemplate = kMeteoriteImpactTemplate;
  pair.laserImpactTemplate = kLaserImpactTemplate;
  BuildHud(hud, pair);

  Transform& arena = engine.CreateGameObject("Arena", &root.transform()).transform();
  // The floor's centre is half its height below kFloorTop, which puts its top at exactly 3. It
  // covers x -1 to 41, and the walls span y 2 to 18, so they overlap the floor and leave no gap in
  // the corners.
  Solid(engine, arena, "Floor", {20, kFloorTop - 0.5f}, {42, 1}, kGroundColor);
  Solid(engine, arena, "WallLeft", {0.5f, 10}, {1, 16}, kGroundColor);
  Solid(engine, arena, "WallRight", {39.5f, 10}, {1, 16}, kGroundColor);
  GameObject& start = Child(engine, arena, "StartPointBoss", kMechaStart);
  // The start point is marked by its tag; no handle to it is kept in the controller.
  start.SetTag(ObjTag::startPointBoss);
  pair.pos_Left_1 = &Child(engine, arena, "PosLeft1", {kLeftStand, kPostY});
  pair.pos_Left_0 = &Child(engine, arena, "PosLeft0", {kLeftLanding, kPostY});
  pair.pos_Right_0 = &Child(engine, arena, "PosRight0", {kRightLanding, kPostY});
  pair.pos_Right_1 = &Child(engine, arena, "PosRight1", {kRightStand, kPostY});

  auto& dra = BuildTwin<BossDraController>(engine, root.transform(), "Dra", BossDraController::kTag,
                                           kLeftStand, {0.8f, 0.35f, 0.3f, 1});
  dra.ac_fire_ball = AudioClip::Named("boss_fire_ball");
  dra.posFire = &Child(engine, dra.transform(), "Muzzle", {0, 2.2f});
  auto& exa = BuildTwin<BossExaController>(engine, root.transform(), "Exa", BossExaController::kTag,
                                           kRightStand, {0.3f, 0.5f, 0.85f, 1});
  BuildLaser(engine, exa);
  // The shots depend on these links: the laser hurts Dra through Exa's, and a meteorite that
  // reaches Exa takes its damage value from Dra through the same one.
  dra.bossOther = &exa;
  exa.bossOther = &dra;
  pair.bossDra = &dra;
  pair.bossExa = &exa;
  // Hidden last, once everything is wired. Showing the root again runs the controller's OnEnable,
  // which sets up the health and flags for the fight.
  root.SetActive(false);
  return root;
}

}  // namespace game::DraExaArena

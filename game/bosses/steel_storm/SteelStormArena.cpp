/*
 * Builds the whole Rivov Evozi fight as scene objects in code: the arena, the boss body carrying
 * both forms, its contact box, the feather emitter, the platforms and the HUD pieces. Build
 * creates the objects and wires the references between them, while the small builders above it
 * each fill one branch of the tree. Spears are handled apart: the flying form only receives the
 * template's name, so RegisterTemplates has to run before a spear can be made from it. Root, body
 * and platform holder are left inactive, so each needs its own activation during the fight.
 */
#include "game/bosses/steel_storm/SteelStormArena.hpp"

#include <string>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/battle/mechas/HurtFlashEffect.hpp"
#include "game/bosses/BossArenaParts.hpp"
#include "game/bosses/steel_storm/BrokenPlatformController.hpp"
#include "game/bosses/steel_storm/ParticleSystemSound.hpp"
#include "game/bosses/steel_storm/TransformBossController.hpp"
#include "game/bosses/steel_storm/TransformBoss_BoxBossController.hpp"
#include "game/bosses/steel_storm/TransformBoss_DuviController.hpp"
#include "game/bosses/steel_storm/TransformBoss_PlatformController.hpp"
#include "game/bosses/steel_storm/TransformBoss_SpearController.hpp"
#include "game/bosses/steel_storm/TransformBoss_ViveveController.hpp"
#include "game/frame/ObjTag.hpp"

namespace game::SteelStormArena {

namespace {

// The arena lies where the boss area's camera bounds look: a floor whose top is at y 4 between
// two walls, the platforms at y 8 and the flying form's hover point above them.
constexpr float kFloorTop = 4;
// The extra 0.05 keeps the start point just above the floor's top instead of on its edge.
constexpr Vector2 kMechaStart{6, kFloorTop + 0.05f};
constexpr Vector2 kBodySize{2.4f, 2.6f};
// A box of kBodySize centred here has its underside at 5.4 - 1.3 = 4.1, a tenth above the floor,
// so the body starts clear of the floor's collider.
constexpr Vector2 kGroundStart{30, kFloorTop + 1.4f};
constexpr Vector2 kHover{20, 8.5f};
// The inner wall faces are at x 0 and 41, so these bounds stay 4 units off each wall. The
// platforms and the flying form's two end points share them.
constexpr float kLeftBound = 4, kRightBound = 37;
constexpr Vector2 kPlatformSize{3, 0.4f};
constexpr Color kBodyColor{0.55f, 0.6f, 0.7f, 1};
constexpr Color kFlashColor{1, 0.3f, 0.3f, 1};
constexpr const char* kBodySkeleton = "boss_rivov_evozi";
constexpr const char* kPlatformSkeleton = "boss_platform";

// Fixes one grey for the floor, the walls and the platforms.
GameObject& Solid(Engine& engine, Transform& parent, const char* name, Vector2 center, Vector2 size) {
  return BossArenaParts::Solid(engine, parent, name, center, size, {0.35f, 0.37f, 0.42f, 1});
}

using BossArenaParts::Child;

void BuildSpear(GameObject& root) {
  root.SetLayer(Layers::kEnemy);
  // A kinematic body with a trigger box is not moved by gravity or collisions and only reports
  // overlaps, so the spear's motion has to come from code.
  auto& body = root.AddComponent<Rigidbody2D>();
  body.SetBodyType(RigidbodyType2D::Kinematic);
  auto& box = root.AddComponent<BoxCollider2D>();
  box.SetSize({0.15f, 0.9f});
  box.SetTrigger(true);
  auto& look = root.AddComponent<Renderer>();
  look.size = {0.15f, 0.9f};
  look.color = {0.8f, 0.85f, 1, 1};
  look.sortingOrder = 25;
  auto& impact = root.AddComponent<ParticleSystem>();
  // The burst waits until it is played. At 30 particles a second for 0.2 s it gives about 6, the
  // last gone roughly half a second after the start.
  impact.playOnStart = false;
  impact.looping = false;
  impact.duration = 0.2f;
  impact.rateOverTime = 30;
  impact.startLifetime = 0.3f;
  auto& spear = root.AddComponent<TransformBoss_SpearController>();
  spear.spriteSpear = &look;
  spear.par_EffectImpact = &impact;
  spear._audioClip = AudioClip::Named("boss_spear_hit");
}

void BuildHud(Engine& engine, Transform& hud, TransformBossController& boss) {
  BossArenaParts::BuildHealthBarFor(boss, hud, "BossHealth0", {0.9f, 0.2f, 0.2f, 1});
  // Starts with zero alpha and inactive; the coordinator turns it white and shows it when the
  // death flash begins.
  Image& flash = UiBuilder::AddImage(hud, "BossDieFx0", {1, 1, 1, 0}, {}, {1280, 720});
  // The image covers a 1280 by 720 area, so as a raycast target it would take pointer input meant
  // for controls beneath it.
  flash.raycastTarget = false;
  flash.gameObject().SetActive(false);
  boss.ImageEffectBossDie = &flash;
  (void)engine;
}

TransformBoss_PlatformController& BuildPlatforms(Engine& engine, Transform& parent) {
  GameObject& holder = engine.CreateGameObject("Platforms", &parent);
  auto& platforms = holder.AddComponent<TransformBoss_PlatformController>();
  platforms.minX = kLeftBound;
  platforms.maxX = kRightBound;
  for (int i = 0; i < 2; ++i) {
    // The centres start at x 12 and 20, but these are only provisional: the controller's OnEnable
    // draws new places whenever the holder is switched on.
    GameObject& platform =
        Solid(engine, holder.transform(), i == 0 ? "Platform0" : "Platform1",
              {kLeftBound + 8.0f * static_cast<float>(i + 1), TransformBoss_PlatformController::kHeight},
              kPlatformSize);
    // A trigger strip along the platform's top. Its centre is 0.25 above the platform's and it is
    // 0.2 high, so it spans 0.15 to 0.35 while the surface is at 0.2: it reaches a little into the
    // platform and 0.15 above it.
    auto& sensor = platform.AddComponent<BoxCollider2D>();
    sensor.SetSize({kPlatformSize.x, 0.2f});
    sensor.SetOffset({0, kPlatformSize.y / 2 + 0.05f});
    sensor.SetTrigger(true);
    auto& skeleton = platform.AddComponent<SkeletonAnimation>();
    skeleton.skeletonName = kPlatformSkeleton;
    auto& crumbling = platform.AddComponent<BrokenPlatformController>();
    crumbling.skeletonAnimation = &skeleton;
    crumbling.boxCollider2D = platform.GetComponent<BoxCollider2D>();
    crumbling.animIdle = "idle";
    crumbling.animBreak = "break";
    // The place in this list is the id that Place and RandomNewPos take, so the order of adding
    // matters.
    platforms.listTransformBoss_BrokenPlatformController.emplace_back(&platform);
  }
  // Switched off only after the bounds and the list are filled, so the next activation runs
  // OnEnable with everything it needs to place both platforms.
  holder.SetActive(false);
  return platforms;
}

// The names are looked up in the body's skeleton and have to match its animations exactly. The
// flying form's names are set here too, because the ground form holds those fields.
void SetAnimationNames(TransformBoss_DuviController& duvi) {
  duvi.animMoSat = "attack_1";
  duvi.animMoSat2 = "attack_2";
  duvi.animMoSatSpecial_Ready = "special_ready";
  duvi.animMoSatSpecial = "special";
  duvi.animWalk = "walk";
  duvi.animIdle = "idle";
  duvi.animDead = "dead";
  duvi.animMoSatSpecial_Pullhand = "special_pullhand";
  duvi.animIdle_Inair = "idle_inair";
  duvi.animIdle_Inairiower = "idle_inair_lower";
  duvi.animTired = "tired";
  duvi.animStandup = "standup";
  duvi.animSkill_1 = "skill_1";
  duvi.animSkill_2 = "skill_2";
  duvi.animSkill_1ready = "skill_1_ready";
}

void SetClips(TransformBoss_DuviController& duvi, TransformBoss_ViveveController& viveve) {
  duvi.deadAudio = AudioClip::Named("boss_dead");
  duvi.hit1Audio = AudioClip::Named("boss_hit_1");
  duvi.hit2Audio = AudioClip::Named("boss_hit_2");
  duvi.finalHitAudio = AudioClip::Named("boss_final_hit");
  duvi.pullOutAudio = AudioClip::Named("boss_pull_out");
  duvi.roarAudio = AudioClip::Named("boss_roar");
  viveve.featherAudio = AudioClip::Named("boss_feather");
  viveve.strikeAudio = AudioClip::Named("boss_strike");
  viveve.strikePrepareAudio = AudioClip::Named("boss_strike_prepare");
}

GameObject& BuildFeathers(Engine& engine, Transform& body, TransformBoss_ViveveController& viveve) {
  // The two markers mirror each other across the body's vertical axis: x changes sign and the
  // angle -25 becomes -180 + 25 = -155. A change to one side needs the same change to the other.
  GameObject& right = Child(engine, body, "FeathersRight", {1.2f, 0.6f});
  right.transform().SetLocalRotation(-25);
  GameObject& left = Child(engine, body, "FeathersLeft", {-1.2f, 0.6f});
  left.transform().SetLocalRotation(-155);
  // The emitter itself starts in exactly the right marker's pose.
  GameObject& object = Child(engine, body, "Feathers", {1.2f, 0.6f});
  object.transform().SetLocalRotation(-25);
  auto& feathers = object.AddComponent<ParticleSystem>();
  feathers.playOnStart = false;
  feathers.looping = true;
  // With 12 feathers a second living 3 s, about 36 are in the air at most, and at speed 9 a
  // feather that meets nothing covers 27 units.
  feathers.rateOverTime = 12;
  feathers.startLifetime = 3;
  feathers.startSpeed = 9;
  feathers.spread = 40;
  feathers.collision = true;
  // Feathers collide with the mecha's layer and the ground only. They start at the body's edge,
  // 1.2 being half its width, so adding the boss layer would let them hit the boss's own contact
  // box.
  feathers.collisionMask =
      static_cast<int>((LayerMask::Of(Layers::kPlayer) | LayerMask::Of(Layers::kGround)).value);
  auto& sound = object.AddComponent<ParticleSystemSound>();
  sound._shootSound = AudioClip::Named("boss_feather_shot");
  sound._hitfeather = AudioClip::Named("boss_feather_hit");
  viveve.objParticleFeather = &feathers;
  viveve.transformLeft = &left;
  viveve.transformRight = &right;
  return object;
}

}  // namespace

void RegisterTemplates(Engine& engine) {
  engine.RegisterTemplate(kSpearTemplate, BuildSpear);
}

// The coordinator comes first because the HUD pieces are stored in it; the forms and platforms are
// handed to it at the end, once they exist.
GameObject& Build(Engine& engine, Transform& hud) {
  GameObject& root = engine.CreateGameObject("BossRivovEvozi");
  auto& boss = root.AddComponent<TransformBossController>();
  BuildHud(engine, hud, boss);

  Transform& arena = engine.CreateGameObject("Arena", &root.transform()).transform();
  // The floor's top is 3.5 + 0.5 = 4, and it runs from x -1.5 to 42.5, under both walls. The walls
  // reach down to y 3, so the corners have no gap.
  Solid(engine, arena, "Floor", {20.5f, kFloorTop - 0.5f}, {44, 1});
  Solid(engine, arena, "WallLeft", {-0.5f, 10}, {1, 14});
  Solid(engine, arena, "WallRight", {41.5f, 10}, {1, 14});
  GameObject& start = Child(engine, arena, "StartPointBoss", {});
  start.transform().SetPosition(kMechaStart);
  start.SetTag(ObjTag::startPointBoss);

  GameObject& body =
      BossArenaParts::BuildBody(engine, root.transform(), kGroundStart,
                                {kBodySize, kBodyColor, "RIVOV EVOZI", kBodySkeleton, kFlashColor});
  auto& flash = *body.GetComponent<HurtFlashEffect>();

  auto& duvi = body.AddComponent<TransformBoss_DuviController>();
  auto& viveve = body.AddComponent<TransformBoss_ViveveController>();
  // Both forms sit on one body, and only one may drive it at a time. The ground form enables this
  // one at the end of its transformation.
  viveve.SetEnabled(false);
  SetAnimationNames(duvi);
  SetClips(duvi, viveve);
  duvi.hurtFlashEffect = &flash;
  // The ground form jumps to this point each time it is enabled, so it has to match the arena
  // rather than keep the field's default.
  duvi.vector3StartPoint = kGroundStart;
  // The point lies 0.4 beyond the body's edge on the side it faces at first; Turn mirrors it when
  // the body turns.
  duvi.groundCheck = &Child(engine, body.transform(), "GroundCheck", {1.6f, 0});
  // The skeleton is drawn facing left: the body starts facing right, flipped.
  body.GetComponent<SkeletonAnimation>()->SetFlipX(duvi.isFacingRight);
  // Despite its name this is the mecha's layer: the ground form's `ground` flag then means that
  // the mecha is within reach, not that the boss stands on the floor.
  duvi.groundLayer = LayerMask::Of(Layers::kPlayer);
  duvi.posHitDame = &Child(engine, body.transform(), "PosHitDame", {});
  for (const Vector2 point : {Vector2{0, 0.6f}, Vector2{-0.5f, 0}, Vector2{0.5f, -0.3f}})
    Child(engine, duvi.posHitDame->transform(), "Point", point);

  viveve.duviController = &duvi;
  viveve.posHitDame = duvi.posHitDame;
  viveve.vector3Appear = kHover;
  // Both end points keep the hover height, so a flight between them is level.
  viveve.vector3TransformLeft = {kLeftBound, kHover.y};
  viveve.vector3TransformRight = {kRightBound, kHover.y};
  viveve.playerLayerMask = LayerMask::Of(Layers::kPlayer);
  viveve.groundLayerMask = LayerMask::Of(Layers::kGround);
  viveve.positionRaycast = &Child(engine, body.transform(), "RayOrigin", {0, -0.4f});
  viveve.positionShoot = &Child(engine, body.transform(), "Muzzle", {0.8f, 0.3f});
  viveve.spearTemplate = kSpearTemplate;
  BuildFeathers(engine, body.transform(), viveve);

  GameObject& box = Child(engine, body.transform(), "BoxBoss", {});
  box.SetLayer(Layers::kBoss);
  box.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
  // The ground form makes the body's own collider solid, so this separate trigger of the same size
  // is what reports the mecha's touch.
  auto& zone = box.AddComponent<BoxCollider2D>();
  zone.SetSize(kBodySize);
  zone.SetTrigger(true);
  auto& contact = box.AddComponent<TransformBoss_BoxBossController>();
  contact.duviController = &duvi;
  contact.viveveController = &viveve;

  SkeletonAnimation& fxSkeleton =
      BossArenaParts::BuildDeathEffect(engine, root.transform(), {1, 0.8f, 0.4f, 0.6f});
  viveve.skeletonDeadFx = &fxSkeleton;

  boss.bossDuvi = &duvi;
  boss.bossViveve = &viveve;
  boss.transformBoss_PlatformController = &BuildPlatforms(engine, arena);
  // The body has its own inactive flag, so showing the root brings up the arena alone; AppearBoss
  // reveals the body later.
  body.SetActive(false);
  root.SetActive(false);
  return root;
}

}  // namespace game::SteelStormArena

/*
 * Builds creeps, their shots and the hit effects as named templates, and supplies the names by
 * which tiles and the pool ask for them. RegisterAll ties a name to a builder, and TemplateOfKind
 * turns a tile type into a name, passing some kinds on to the throwing-creep and trap tables. The
 * effect table feeds registration, pool filling and hiding; the shot table feeds the last two. In
 * both, one tag serves as pool tag and template name, so it needs a registration under the same
 * string.
 */
#include "game/creeps/CreepTemplates.hpp"

#include <string>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/battle/mechas/HurtFlashEffect.hpp"
#include "engine/physics/CharacterMover2D.hpp"
#include "engine/tween/TweenPath.hpp"
#include "game/creeps/Drone2.hpp"
#include "game/creeps/CreepTemplateParts.hpp"
#include "game/creeps/EffectBullet.hpp"
#include "game/creeps/FanCreep2.hpp"
#include "game/creeps/FanWindCollison.hpp"
#include "game/creeps/GroundTurretBullet.hpp"
#include "game/creeps/GroundTurretEnemy.hpp"
#include "game/creeps/GroundTurretEnemyLv2.hpp"
#include "game/creeps/GroundTurretEnemyLv3.hpp"
#include "game/creeps/Homemissle.hpp"
#include "game/creeps/SliderHealthEnemy.hpp"
#include "game/creeps/ThrowingCreepTemplates.hpp"
#include "game/creeps/traps/TrapTemplates.hpp"
#include "game/data/TypeTile.hpp"
#include "game/frame/ObjTag.hpp"
#include "game/frame/ObjectPooling.hpp"

namespace game::CreepTemplates {

namespace {

// These counts are per tag, not shared: four shot tags at 20 each ask for 80 objects.
constexpr int kPooledEffects = 10;
constexpr int kPooledShots = 20;
constexpr const char* kEffectSkeleton = "fx_hit";
// Template names are the link between TemplateOfKind and RegisterAll, so both use the same
// constant; otherwise a tile would ask for a name that has no builder.
constexpr const char* kGroundTurret1 = "GroundTurret1";
constexpr const char* kTurretSkeleton = "creep_turret";
constexpr const char* kGroundTurret2 = "GroundTurret2";
constexpr const char* kGroundTurret3 = "GroundTurret3";
constexpr const char* kDrone1 = "Drone1";
constexpr const char* kDrone2 = "Drone2";
constexpr const char* kDroneSkeleton = "creep_drone";
constexpr const char* kFanCreep1 = "FanCreep1";
constexpr const char* kFanCreep2 = "FanCreep2";
constexpr const char* kFanSkeleton = "creep_fan";
constexpr int kPooledMissiles = 10;

// The parts go on the object that holds the creep component, taken from turret.gameObject() and
// not assumed to be root. BuildCreep must already have put a Renderer there, since the label is
// written straight through GetComponent.
void BuildGroundTurret1(GameObject& root) {
  auto& turret = BuildCreep<GroundTurretEnemy>(root, static_cast<int>(TypeTile::GroundTurret1), {0.9f, 0.9f},
                                               {0.75f, 0.3f, 0.25f, 1}, kTurretSkeleton);
  GameObject& creep = turret.gameObject();
  creep.GetComponent<Renderer>()->label = "T";
  turret.posShot = &Child(creep, "PosShot", {0, 0.1f});
  turret.rayOrigin = &Child(creep, "RayOrigin", {0, 0.1f});
  turret.skeletonAnimation = creep.GetComponent<SkeletonAnimation>();
  turret.audioAttack = AudioClip::Named("turret_shot");
}

// Common builder of three shots that differ in tag, colour and isTurret1. The tag passed must
// equal the name RegisterAll uses, because a pool item names its tag and its template with one
// string.
void BuildStraightShot(GameObject& root, const std::string& tag, Color color, bool isTurret1) {
  Rigidbody2D& body = AddShotBody(root, tag, {0.3f, 0.15f}, color);
  auto& shot = root.AddComponent<GroundTurretBullet>();
  shot.rig = &body;
  shot.isTurret1 = isTurret1;
}

void BuildTurretShot(GameObject& root) {
  BuildStraightShot(root, ObjTag::bulletEnemyLv1, {1, 0.35f, 0.2f, 1}, true);
}

void BuildAimedShot(GameObject& root) {
  BuildStraightShot(root, ObjTag::bulletEnemyLv2, {1, 0.25f, 0.5f, 1}, false);
}

// Takes the same isTurret1 value as the first turret's shot; only the aimed shot passes false.
void BuildDroneShot(GameObject& root) {
  BuildStraightShot(root, ObjTag::bulletDrone, {1, 0.8f, 0.2f, 1}, true);
}

// The flash is added before the missile so that the missile can be handed a pointer to it; both
// sit on the same root as the body.
void BuildMissile(GameObject& root) {
  Rigidbody2D& body = AddShotBody(root, ObjTag::homeMissle, {0.45f, 0.2f}, {0.9f, 0.9f, 0.3f, 1});
  auto& flash = root.AddComponent<HurtFlashEffect>();
  flash.flashColor = kFlashColor;
  auto& missile = root.AddComponent<Homemissle>();
  missile.m_rigidbody2D = &body;
  missile.hurtFlash = &flash;
}

// Kind must have posShot, skeletonAnimation and audioAttack, or the instantiation does not
// compile. Unlike the first turret, it gets no RayOrigin child, and its muzzle sits at 0.2 instead
// of 0.1.
template <typename Kind>
Kind& BuildAimingTurret(GameObject& root, TypeTile kind, Color color, const char* label) {
  auto& turret = BuildCreep<Kind>(root, static_cast<int>(kind), {0.9f, 0.9f}, color, kTurretSkeleton);
  GameObject& creep = turret.gameObject();
  creep.GetComponent<Renderer>()->label = label;
  turret.posShot = &Child(creep, "PosShot", {0, 0.2f});
  turret.skeletonAnimation = creep.GetComponent<SkeletonAnimation>();
  turret.audioAttack = AudioClip::Named("turret_shot");
  return turret;
}

void BuildGroundTurret2(GameObject& root) {
  BuildAimingTurret<GroundTurretEnemyLv2>(root, TypeTile::GroundTurret2, {0.8f, 0.35f, 0.5f, 1}, "T2");
}

void BuildGroundTurret3(GameObject& root) {
  BuildAimingTurret<GroundTurretEnemyLv3>(root, TypeTile::GroundTurret3, {0.6f, 0.3f, 0.2f, 1}, "T3");
}

// The mover goes on the creep object because Drone1::OnAwake looks it up there with GetComponent;
// without one, Run returns at once and the drone stands still.
template <typename Kind>
Kind& BuildDrone(GameObject& root, TypeTile kind, Color color, const char* label) {
  auto& drone = BuildCreep<Kind>(root, static_cast<int>(kind), {0.8f, 0.6f}, color, kDroneSkeleton);
  GameObject& creep = drone.gameObject();
  creep.GetComponent<Renderer>()->label = label;
  auto& mover = creep.AddComponent<CharacterMover2D>();
  // Only the ground layer stops the mover, so the contacts that turn the patrol come from objects
  // on that layer.
  mover.collisionMask = LayerMask::Of(Layers::kGround);
  drone.skeletonAnimation = creep.GetComponent<SkeletonAnimation>();
  return drone;
}

void BuildDrone1(GameObject& root) {
  BuildDrone<Drone1>(root, TypeTile::Drone1, {0.4f, 0.6f, 0.8f, 1}, "D");
}

// The muzzles lie at 0.2 and -0.05, so the two shots of a volley leave 0.25 apart in height, with
// the rays starting between them at 0.1.
void BuildDrone2(GameObject& root) {
  auto& drone = BuildDrone<Drone2>(root, TypeTile::Drone2, {0.3f, 0.45f, 0.85f, 1}, "D2");
  GameObject& creep = drone.gameObject();
  drone.centerPoint = &Child(creep, "CenterPoint", {0, 0.1f});
  drone.pos1 = &Child(creep, "Pos1", {0, 0.2f});
  drone.pos2 = &Child(creep, "Pos2", {0, -0.05f});
  drone.audioAttack = AudioClip::Named("turret_shot");
}

template <typename Kind>
Kind& BuildFan(GameObject& root, TypeTile kind, Color color, const char* label) {
  auto& fan = BuildCreep<Kind>(root, static_cast<int>(kind), {0.8f, 0.8f}, color, kFanSkeleton);
  GameObject& creep = fan.gameObject();
  creep.GetComponent<Renderer>()->label = label;
  fan.skeletonAnimation = creep.GetComponent<SkeletonAnimation>();
  fan.centerPoint = &Child(creep, "CenterPoint", {});
  fan.posShot = &Child(creep, "PosShot", {0, -0.2f});
  fan.fanSkillAudio = AudioClip::Named("fan_push");
  // Up and down over its tile.
  auto& path = creep.AddComponent<TweenPath>();
  path.waypoints = {{0, 0}, {0, 2}};
  path.duration = 3;
  path.loopType = LoopType::Yoyo;
  // The wind zone is a child of the creep, so it rides along the path with it. Being a trigger, it
  // reports who is inside without blocking them.
  GameObject& wind = Child(creep, "Wind", {});
  auto& zone = wind.AddComponent<BoxCollider2D>();
  zone.SetSize({6, 1.6f});
  zone.SetTrigger(true);
  wind.AddComponent<FanWindCollison>();
  return fan;
}

void BuildFanCreep1(GameObject& root) {
  BuildFan<FanCreep1>(root, TypeTile::FanCreep1, {0.5f, 0.75f, 0.6f, 1}, "F");
}

void BuildFanCreep2(GameObject& root) {
  BuildFan<FanCreep2>(root, TypeTile::FanCreep2, {0.35f, 0.7f, 0.5f, 1}, "F2");
}

// One row of the effect table. The tag is held by address, which lets AddUpgradeEffect pick a row
// by comparing pointers.
struct EffectLook {
  const std::string* tag;
  Color color;
  float size;
  float seconds;
};

// The size belongs to the child picture, so a scale set later on the root multiplies it:
// testEffect is 1.6 across, and a death style with scale 0.7 shows it at 1.12.
void BuildEffect(GameObject& root, const EffectLook& look) {
  root.SetTag(*look.tag);
  // The first child carries the picture, so that a hit can turn it.
  GameObject& picture = root.engine().CreateGameObject("Picture", &root.transform());
  auto& shape = picture.AddComponent<Renderer>();
  shape.size = {look.size, look.size};
  shape.color = look.color;
  shape.sortingOrder = 30;
  auto& skeleton = picture.AddComponent<SkeletonAnimation>();
  skeleton.skeletonName = kEffectSkeleton;
  // EffectBullet sits on the root because it hides its own object at the end, and the picture has
  // to vanish with it.
  auto& effect = root.AddComponent<EffectBullet>();
  effect.skeleton = &skeleton;
  effect.time = look.seconds;
}

// The table is built on the first call and is constant from then on, so references to its rows
// stay valid. The template builders depend on that, as each keeps a reference to its row.
const std::vector<EffectLook>& Effects() {
  static const std::vector<EffectLook> looks{
      {&ObjTag::testEffect, {1, 0.6f, 0.2f, 0.8f}, 1.6f, 0.6f},
      {&ObjTag::effectBulletVuzur, {0.5f, 0.8f, 1, 0.9f}, 0.5f, 0.3f},
      {&ObjTag::effectBulletVod, {0.5f, 1, 0.5f, 0.9f}, 0.5f, 0.3f},
      {&ObjTag::effectBulletStryker, {1, 0.6f, 0.3f, 0.9f}, 0.6f, 0.3f},
      {&ObjTag::effectBulletGladian, {1, 0.9f, 0.4f, 0.9f}, 0.6f, 0.3f},
      {&ObjTag::effectBulletTuret1, {1, 0.4f, 0.3f, 0.9f}, 0.4f, 0.3f},
      {&ObjTag::effectBulletTuret2, {1, 0.3f, 0.5f, 0.9f}, 0.4f, 0.3f},
      {&ObjTag::FxHomeMissle, {1, 0.7f, 0.3f, 0.9f}, 0.8f, 0.4f},
      {&ObjTag::anchormanExplosion, {1, 0.5f, 0.1f, 0.9f}, 1.0f, 0.5f},
      {&ObjTag::anchormanExplosion2, {1, 0.3f, 0.1f, 0.9f}, 1.2f, 0.5f},
  };
  return looks;
}

}  // namespace

// An unlisted number is not an error here: it falls through to TrapTemplates, whose answer is
// returned as it is.
const char* TemplateOfKind(int typeTile) {
  switch (static_cast<TypeTile>(typeTile)) {
    case TypeTile::GroundTurret1:
      return kGroundTurret1;
    case TypeTile::GroundTurret2:
      return kGroundTurret2;
    case TypeTile::GroundTurret3:
      return kGroundTurret3;
    case TypeTile::Drone1:
      return kDrone1;
    case TypeTile::Drone2:
      return kDrone2;
    case TypeTile::FanCreep1:
      return kFanCreep1;
    case TypeTile::FanCreep2:
      return kFanCreep2;
    case TypeTile::ShieldBorg1:
      return kShieldBorg1;
    case TypeTile::ShiledBorg2:
      return kShieldBorg2;
    case TypeTile::ShiledBorg3:
      return kShieldBorg3;
    case TypeTile::MineWheel1:
      return kMineWheel1;
    case TypeTile::MineWheel2:
      return kMineWheel2;
    case TypeTile::Atelerax:
      return kAtelerax;
    case TypeTile::HappyFeet:
      return kHappyFeet;
    case TypeTile::OffensiveMinionMoon:
    case TypeTile::OffensiveMinionVolcano:
    case TypeTile::OffensiveMinionFreezing:
    case TypeTile::OffensiveMinionForest:
      // The distance from the Moon enumerator is the array index, so the four enumerators must be
      // consecutive and in the array's order: Moon gives 0, the next one 1.
      return kOffensiveMinion[typeTile - static_cast<int>(TypeTile::OffensiveMinionMoon)];
    case TypeTile::DefenderMoon:
    case TypeTile::DefenderVolcano:
    case TypeTile::DefenderFreezing:
    case TypeTile::DefenderForest:
      // Same rule as for the minions: a value inserted between the four Defender enumerators would
      // shift the index.
      return kDefender[typeTile - static_cast<int>(TypeTile::DefenderMoon)];
    case TypeTile::AnchorMan1:
    case TypeTile::AnchorMan2:
    case TypeTile::Araneae:
    case TypeTile::Catcher:
      return ThrowingCreepTemplates::TemplateOfKind(typeTile);
    default:
      return TrapTemplates::TemplateOfKind(typeTile);
  }
}

void RegisterAll(Engine& engine) {
  // The lambda's reference is bound to a row of the static table, not to the loop variable, so it
  // still holds when the engine calls the builder after the loop has ended.
  for (const EffectLook& look : Effects())
    engine.RegisterTemplate(*look.tag, [&look](GameObject& root) { BuildEffect(root, look); });
  engine.RegisterTemplate(kGroundTurret1, BuildGroundTurret1);
  engine.RegisterTemplate(ObjTag::bulletEnemyLv1, BuildTurretShot);
  engine.RegisterTemplate(kGroundTurret2, BuildGroundTurret2);
  engine.RegisterTemplate(kGroundTurret3, BuildGroundTurret3);
  engine.RegisterTemplate(ObjTag::bulletEnemyLv2, BuildAimedShot);
  engine.RegisterTemplate(ObjTag::homeMissle, BuildMissile);
  engine.RegisterTemplate(kDrone1, BuildDrone1);
  engine.RegisterTemplate(kDrone2, BuildDrone2);
  engine.RegisterTemplate(ObjTag::bulletDrone, BuildDroneShot);
  engine.RegisterTemplate(kFanCreep1, BuildFanCreep1);
  engine.RegisterTemplate(kFanCreep2, BuildFanCreep2);
  RegisterShieldBorgs(engine);
  RegisterWheels(engine);
  RegisterMelee(engine);
  RegisterStompers(engine);
  ThrowingCreepTemplates::RegisterAll(engine);
  TrapTemplates::RegisterAll(engine);
}

namespace {
struct PooledShot {
  const std::string* tag;
  int count;
};
// Holding the addresses of the tags, not copies, means this array does not depend on the strings
// having been constructed before it.
const PooledShot kPooledShotItems[] = {{&ObjTag::bulletEnemyLv1, kPooledShots},
                                       {&ObjTag::bulletEnemyLv2, kPooledShots},
                                       {&ObjTag::bulletDrone, kPooledShots},
                                       {&ObjTag::homeMissle, kPooledMissiles},
                                       {&ObjTag::electricBullet, kPooledShots}};
}  // namespace

// The ten effects at 10 each ask for 100 objects, and the shots for four times 20 plus 10
// missiles, 90 in all, before the throwing creeps add theirs.
void AddPoolItems(ObjectPooling& pool) {
  for (const EffectLook& look : Effects()) pool.items.push_back({*look.tag, kPooledEffects, *look.tag, true});
  for (const PooledShot& shot : kPooledShotItems) pool.items.push_back({*shot.tag, shot.count, *shot.tag, true});
  ThrowingCreepTemplates::AddPoolItems(pool);
}

// Registers and pools a single row, for use without RegisterAll and AddPoolItems; beside them it
// would enter the same tag twice. The row is found by the address of its tag.
void AddUpgradeEffect(Engine& engine, ObjectPooling& pool) {
  for (const EffectLook& look : Effects()) {
    if (look.tag != &ObjTag::testEffect) continue;
    engine.RegisterTemplate(*look.tag, [&look](GameObject& root) { BuildEffect(root, look); });
    pool.items.push_back({*look.tag, kPooledEffects, *look.tag, true});
  }
}

// Walks the same tables as AddPoolItems, so a row added to either table is both pooled and hidden
// with no change here.
void HidePooled(ObjectPooling& pool) {
  for (const EffectLook& look : Effects()) pool.DeactiveTag(*look.tag);
  for (const PooledShot& shot : kPooledShotItems) pool.DeactiveTag(*shot.tag);
  ThrowingCreepTemplates::HidePooled(pool);
}

}  // namespace game::CreepTemplates

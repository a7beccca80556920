/*
 * Builds the Boss Room in code: templates for its saws, guns, eye and missile, and the arena they
 * fight in. RegisterTemplates ties template names to the Build functions, and Build gives the same
 * names to BossObjectsManager, which makes the objects from them later. Build also reads the phase
 * table from a JSON asset and hands it to BossRoomController. Places are given relative to
 * kCenter, and the saws, rocket guns and lasers take their corners from the tables at the top,
 * whose order the controllers index directly.
 */
#include "game/bosses/boss_room/BossRoomArena.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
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
#include "game/bosses/boss_room/BossObject_GodEyesController.hpp"
#include "game/bosses/boss_room/BossObject_HomeMissileController.hpp"
#include "game/bosses/boss_room/BossObject_LaserGunController.hpp"
#include "game/bosses/boss_room/BossObject_LaserHurt.hpp"
#include "game/bosses/boss_room/BossObject_MovingLaserGunController.hpp"
#include "game/bosses/boss_room/BossObject_RocketGunController.hpp"
#include "game/bosses/boss_room/BossObject_SawController.hpp"
#include "game/bosses/boss_room/BossObjectsManager.hpp"
#include "game/bosses/boss_room/BossRoomController.hpp"
#include "game/bosses/boss_room/BossRoom_SafeCircle.hpp"
#include "game/frame/ObjTag.hpp"

namespace game::BossRoomArena {

namespace {

using Kind = TypeObjectBossRoom;

// Turns an offset from the room's centre into a world position, so moving kCenter moves the whole
// layout.
constexpr Vector2 At(float x, float y) {
  return {kCenter.x + x, kCenter.y + y};
}

// The loop's corners (the saws and the rocket guns) and the laser rows' ends.
constexpr std::array<Vector2, 4> kCorners{At(kHalfWidth, kHalfHeight), At(-kHalfWidth, kHalfHeight),
                                          At(-kHalfWidth, -kHalfHeight), At(kHalfWidth, -kHalfHeight)};
// Half the length of a laser row, so a moving gun travels 11 units from end to end.
constexpr float kRowEnd = 5.5f;
constexpr std::array<Vector2, 4> kRows{At(kRowEnd, kHalfHeight), At(-kRowEnd, kHalfHeight),
                                       At(-kRowEnd, -kHalfHeight), At(kRowEnd, -kHalfHeight)};
// How far outside its corner a saw waits before it comes in.
constexpr float kSawEntry = 5;
// The floor's top is at -kHalfHeight, so the mecha starts 0.05 above it, left of the centre.
constexpr Vector2 kMechaStart = At(-3, -kHalfHeight + 0.05f);
constexpr float kSawRadius = 0.7f, kMissileRadius = 0.25f, kRingRadius = 1.3f;
constexpr Vector2 kEyeSize{1.2f, 1.2f}, kGunSize{0.8f, 0.6f};
// Half the beam sticks out on each side of the gun, and that half must span the full height. With
// kHalfHeight at 3 the beam is 12 long and reaches 6 each way.
constexpr float kBeamLength = 2 * (2 * kHalfHeight);  // centred on the gun: reaches the other row

constexpr const char* kPhaseAsset = "battle/boss_room_phases.json";

// Matches the whole name, case included. On false, out is left as it was.
bool KindNamed(const std::string& name, Kind& out) {
  static constexpr std::pair<const char*, Kind> kNames[] = {{"Saw", Kind::Saw},
                                                            {"LaserGun", Kind::LaserGun},
                                                            {"GodEye", Kind::GodEye},
                                                            {"RocketGun", Kind::RocketGun},
                                                            {"MovingLaserGun", Kind::MovingLaserGun}};
  for (const auto& [text, kind] : kNames)
    if (name == text) {
      out = kind;
      return true;
    }
  return false;
}

// The phase table from its asset; a table that cannot be read is logged and the room runs none.
ListPhareBoss PhaseTable() {
  using Json = nlohmann::json;
  ListPhareBoss table;
  const std::optional<std::string> text = Resources::LoadText(kPhaseAsset);
  // The false turns off parse exceptions: broken text gives a discarded value, which is no object,
  // so it ends in the same error below as a missing asset.
  const Json doc = text ? Json::parse(*text, nullptr, false) : Json();
  const Json* phases = doc.is_object() && doc.contains("phases") ? &doc["phases"] : nullptr;
  if (!phases || !phases->is_array()) {
    Log::Error("Boss Room: ", kPhaseAsset, " holds no list of phases");
    return table;
  }
  for (const Json& phase : *phases) {
    PharseBoss row;
    // Ids come from the position in the list, starting at 0, and not from the asset.
    row.idPhares = static_cast<int>(table.list.size());
    const Json* groups = phase.is_object() && phase.contains("groups") ? &phase["groups"] : nullptr;
    // The order of these tests matters: value() throws on anything but an object, and groups is
    // only non-null when phase is one.
    if (!groups || !groups->is_array() || !phase.value("percentHP", Json()).is_number()) {
      Log::Error("Boss Room: phase ", row.idPhares, " of ", kPhaseAsset, " needs percentHP and groups");
      // One bad entry drops the whole table, including phases already read, so the room doesn't
      // run a partial fight.
      return {};
    }
    row.percentHP = phase["percentHP"].get<float>();
    for (const Json& group : *groups) {
      ListObjectInfors objects;
      // Counts from 0 again in each phase.
      objects.idListObjectInfor = static_cast<int>(row.listObjects.size());
      const Json* kinds = group.is_object() && group.contains("objects") ? &group["objects"] : nullptr;
      // Guarded like the phase above: kinds is non-null only for an object, so value() can't throw
      // here.
      if (!kinds || !kinds->is_array() || !group.value("timeAttack", Json()).is_number()) {
        Log::Error("Boss Room: a group of phase ", row.idPhares, " needs objects and timeAttack");
        return {};
      }
      objects.timeAttack = group["timeAttack"].get<float>();
      for (const Json& name : *kinds) {
        Kind kind{};
        // The type is tested first because get<std::string>() throws on a value that isn't a
        // string.
        if (!name.is_string() || !KindNamed(name.get<std::string>(), kind)) {
          Log::Error("Boss Room: phase ", row.idPhares, " names an unknown object ", name.dump());
          return {};
        }
        // Order and duplicates are kept, so a group may name the same kind twice.
        objects.listIdObjects.push_back(kind);
      }
      row.listObjects.push_back(std::move(objects));
    }
    table.list.push_back(std::move(row));
  }
  return table;
}

GameObject& Solid(Engine& engine, Transform& parent, const char* name, Vector2 center, Vector2 size) {
  return BossArenaParts::Solid(engine, parent, name, center, size, {0.3f, 0.32f, 0.4f, 1});
}

// The position is relative to the parent, so the child follows it when it moves, turns or is
// scaled.
GameObject& Child(GameObject& parent, const char* name, Vector2 local) {
  GameObject& child = parent.engine().CreateGameObject(name, &parent.transform());
  child.transform().SetLocalPosition(local);
  return child;
}

// A higher order draws in front: the guns at 14 lie behind the saw and the eye at 15, and the
// eye's beam at 16 covers both.
Renderer& Look(GameObject& object, Vector2 size, Color color, int order) {
  auto& look = object.AddComponent<Renderer>();
  look.size = size;
  look.color = color;
  look.sortingOrder = order;
  return look;
}

// A trigger that moves with its object and reports the mecha.
template <typename Shape>
Shape& Sensor(GameObject& object, int layer) {
  object.SetLayer(layer);
  // A kinematic body isn't moved by gravity or contacts, which leaves the movement to the tweens
  // and the parent.
  object.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
  auto& shape = object.AddComponent<Shape>();
  // As a trigger the shape reports contacts without pushing. It is returned so that the caller can
  // give it a size.
  shape.SetTrigger(true);
  return shape;
}

SkeletonAnimation& Skeleton(GameObject& object, const char* name) {
  auto& skeleton = object.AddComponent<SkeletonAnimation>();
  skeleton.skeletonName = name;
  return skeleton;
}

void BuildSaw(GameObject& root) {
  Sensor<CircleCollider2D>(root, Layers::kEnemy).SetRadius(kSawRadius);
  // The look is a square of 1.4, the diameter of the trigger circle.
  Look(root, {2 * kSawRadius, 2 * kSawRadius}, {0.8f, 0.8f, 0.85f, 1}, 15).label = "SAW";
  auto& saw = root.AddComponent<BossObject_SawController>();
  saw.skeletonAnimation = &Skeleton(root, "boss_room_saw");
  saw.animRotation = "rotation";
  saw.audioSource_Saw = &root.AddComponent<AudioSource>();
  saw.ac_saw = AudioClip::Named("boss_room_saw");
  saw.arrayPointRoot = kCorners;
  // The entries keep the order of the corners: the first saw comes from above, the second from the
  // left, the third from below and the fourth from the right.
  saw.arrayPointAppear = {kCorners[0] + Vector2{0, kSawEntry}, kCorners[1] - Vector2{kSawEntry, 0},
                          kCorners[2] - Vector2{0, kSawEntry}, kCorners[3] + Vector2{kSawEntry, 0}};
  // Stays off so that the manager can fill in its fields before OnEnable runs; the guns and the
  // eye end the same way.
  root.SetActive(false);
}

template <typename Gun>
void BuildLaser(GameObject& root) {
  Look(root, kGunSize, {0.5f, 0.55f, 0.7f, 1}, 14);
  // The beam is a child with its own trigger and hurt component, so touching the gun's body does
  // no beam damage.
  GameObject& beam = Child(root, "Beam", {});
  auto& box = Sensor<BoxCollider2D>(beam, Layers::kEnemy);
  // The width comes from the eye's class, so both kinds of beam are equally wide.
  box.SetSize({BossObject_GodEyesController::kBeamWidth, kBeamLength});
  // Off from the start, so a gun that hasn't fired yet can't hurt.
  box.SetEnabled(false);
  beam.AddComponent<BossObject_LaserHurt>();
  auto& gun = root.AddComponent<Gun>();
  gun.skeletonAnimation = &Skeleton(root, "boss_room_laser_gun");
  gun.animAtk = "attack";
  gun.audioSource_Laser = &root.AddComponent<AudioSource>();
  gun.ac_laser = AudioClip::Named("boss_room_laser");
  // These are the row ends and not the room's corners, which keeps the lasers on their own,
  // separate set of points.
  gun.arrayPointAppears = kRows;
  gun.boxCollider2DLaserChil = &box;
  root.SetActive(false);
}

void BuildMissile(GameObject& root) {
  root.SetTag("BossObject_HomeMissile");
  root.SetLayer(Layers::kEnemy);
  // Not made with Sensor: the missile needs a body that answers to velocity and gravity, which a
  // kinematic one doesn't do for gravity.
  auto& body = root.AddComponent<Rigidbody2D>();
  // The rocket gun sets gravity to 1 once its launch animation is over.
  body.SetGravityScale(0);
  root.AddComponent<CircleCollider2D>().SetRadius(kMissileRadius);
  root.GetComponent<CircleCollider2D>()->SetTrigger(true);
  Look(root, {0.6f, 0.25f}, {1, 0.5f, 0.2f, 1}, BossObject_HomeMissileController::kFlyingOrder);
  auto& missile = root.AddComponent<BossObject_HomeMissileController>();
  missile.skeletonAnimation = &Skeleton(root, "boss_room_missile");
  missile.animIdle = "idle";
  missile.animAtk = "explode";
  missile.ac_miss_Explosion = AudioClip::Named("boss_room_explosion");
}

void BuildRocketGun(GameObject& root) {
  Look(root, kGunSize, {0.6f, 0.4f, 0.3f, 1}, 14);
  auto& gun = root.AddComponent<BossObject_RocketGunController>();
  gun.skeletonAnimation = &Skeleton(root, "boss_room_rocket_gun");
  gun.animAtk = "attack";
  gun.animIdle = "idle";
  gun.animReload = "reload";
  gun.ac_miss = AudioClip::Named("boss_room_missile");
  // Lies 0.6 along the gun's own y axis, beyond its half height of 0.3. The turn or flip made for
  // each side carries it round, so the point faces into the room.
  gun.positionFire = &Child(root, "PositionFire", {0, 0.6f});
  gun.arrayPointAppears = kCorners;
  // The gun's Awake uses this name to get its missile pool.
  gun.missileTemplate = kMissileTemplate;
  root.SetActive(false);
}

void BuildBeam(GameObject& root, BossObject_GodEyesController& eye) {
  GameObject& beam = Child(root, "LaserChil", {});
  auto& box = Sensor<BoxCollider2D>(beam, Layers::kEnemy);
  // The box and both sprites of the beam start with no size, so nothing shows or hits before the
  // eye has set them.
  box.SetSize({});
  box.SetEnabled(false);
  beam.AddComponent<BossObject_LaserHurt>();
  eye.spriteRendererLaserChil = &Look(beam, {}, {1, 0.2f, 0.3f, 0.9f}, 16);
  eye.boxCollider2D_LaserChil = &box;
  GameObject& glow = Child(root, "LaserChilEffect", {});
  eye.spriteRendererLaserChil_Effect = &Look(glow, {}, {1, 0.7f, 0.7f, 0.5f}, 17);
  GameObject& impact = Child(root, "EffectImpackLaser", {});
  Look(impact, {0.8f, 0.4f}, {1, 0.9f, 0.5f, 1}, 18);
  // The impact effect starts hidden; the eye holds the object itself so that it can switch it on.
  impact.SetActive(false);
  eye.effectImpackLaser = &impact;
}

void BuildGodEye(GameObject& root) {
  // The eye's body is on the boss layer, while its beam and its ring are on the enemy layer.
  Sensor<BoxCollider2D>(root, Layers::kBoss).SetSize(kEyeSize);
  Look(root, kEyeSize, {0.9f, 0.9f, 1, 1}, 15).label = "GOD EYE";
  auto& eye = root.AddComponent<BossObject_GodEyesController>();
  eye.skeletonAnimation = &Skeleton(root, "boss_room_god_eye");
  eye.animAppear = "appear";
  eye.animDisapear = "disappear";
  eye.animIdle = "idle";
  eye.animAttack = "attack";
  eye.animDead = "dead";
  eye.audioSource_GE = &root.AddComponent<AudioSource>();
  eye.ac_WM_Idle = AudioClip::Named("boss_room_eye_idle");
  eye.ac_Laser = AudioClip::Named("boss_room_eye_laser");
  eye.ac_Dead = AudioClip::Named("boss_dead");
  auto& flash = root.AddComponent<HurtFlashEffect>();
  flash.flashColor = {1, 0.3f, 0.3f, 1};
  eye.hurtFlash = &flash;
  eye.posHitDame = &Child(root, "PosHitDame", {});
  Child(*eye.posHitDame.Get(), "Point", {0, 0.2f});
  eye.objFollowTarget = &Child(root, "FollowTarget", {});
  eye.vectorDirection = &Child(root, "VectorDirection", {});
  // Takes in the ground and the player and leaves out the enemy and boss layers, which hold the
  // eye's own colliders.
  eye.layerMask = LayerMask::Of(Layers::kGround) | LayerMask::Of(Layers::kPlayer);
  // The start point is 1 above the centre, while maxY is the centre itself, so the eye starts
  // above the range set below.
  eye.postionStart = At(0, 1);
  // The limits are world positions, so kCenter is added by hand. They let the eye go 4.28 to
  // either side and from 2 below the centre up to it.
  eye.minX = kCenter.x - 4.28f;
  eye.maxX = kCenter.x + 4.28f;
  eye.minY = kCenter.y - 2;
  eye.maxY = kCenter.y;
  eye.minY_EffectImpack = kCenter.y - 2.8f;
  BuildBeam(root, eye);
  GameObject& sight = Child(root, "Measure", {0, 0.9f});
  // Alpha 0 keeps the sight invisible at first while the object stays active; the ring below
  // starts the same way.
  eye.sprMeasure = &Look(sight, {0.3f, 0.3f}, {1, 0.2f, 0.2f, 0}, 19);
  GameObject& ring = Child(root, "SafeCircle", {});
  Sensor<CircleCollider2D>(ring, Layers::kEnemy).SetRadius(kRingRadius);
  auto& circle = ring.AddComponent<BossRoom_SafeCircle>();
  circle.spriteRenderer = &Look(ring, {2 * kRingRadius, 2 * kRingRadius}, {0.4f, 0.9f, 1, 0}, 13);
  // Ring and eye are linked both ways: the circle knows its eye, and the eye shares the circle's
  // renderer.
  circle.bossObject_GodEyes = &eye;
  eye.sprSafeCircle = circle.spriteRenderer;
  GameObject& deadFx = Child(root, "DeadFx", {});
  Look(deadFx, {4, 4}, {1, 0.8f, 0.4f, 0.6f}, 30);
  eye.skeletonDeadFx = &Skeleton(deadFx, "boss_dead_fx");
  // The death effect has its own skeleton on a child, which stays off at first.
  deadFx.SetActive(false);
  root.SetActive(false);
}

void BuildHud(Transform& hud, BossRoomController& room) {
  BossArenaParts::BuildHealthBarFor(room, hud, "BossHealth4", {0.9f, 0.2f, 0.2f, 1});
}

}  // namespace

// Has to run before the manager makes its first object, since objects are made by template name.
// The missile is registered too, because the rocket gun's pool asks for it by name.
void RegisterTemplates(Engine& engine) {
  engine.RegisterTemplate(kSawTemplate, BuildSaw);
  engine.RegisterTemplate(kLaserGunTemplate, BuildLaser<BossObject_LaserGunController>);
  engine.RegisterTemplate(kMovingLaserTemplate, BuildLaser<BossObject_MovingLaserGunController>);
  engine.RegisterTemplate(kRocketGunTemplate, BuildRocketGun);
  engine.RegisterTemplate(kGodEyeTemplate, BuildGodEye);
  engine.RegisterTemplate(kMissileTemplate, BuildMissile);
}

GameObject& Build(Engine& engine, Transform& hud) {
  GameObject& root = engine.CreateGameObject("BossRoom");
  auto& room = root.AddComponent<BossRoomController>();
  // Empty when the asset was rejected; the error has been logged by then.
  room.listPhareBoss = PhaseTable();
  room.originX = kCenter.x;
  BuildHud(hud, room);
  auto& objects = root.AddComponent<Varkon::BossObjectsManager>();
  // These must be the names used in RegisterTemplates, or Make logs an error and the object
  // doesn't appear.
  objects.objSawController = kSawTemplate;
  objects.objLaserGun = kLaserGunTemplate;
  objects.objMovingLaser = kMovingLaserTemplate;
  objects.objRocketGun = kRocketGunTemplate;
  objects.objGodEyes = kGodEyeTemplate;

  Transform& arena = engine.CreateGameObject("Arena", &root.transform()).transform();
  // The extra 2 covers the thickness of the two opposite solids. With kHalfWidth at 6, wide is 14:
  // 12 inside and 1 on each side, so the corners have no gaps.
  const float wide = 2 * kHalfWidth + 2, high = 2 * kHalfHeight + 2;
  // Each solid is 1 thick and its centre lies half a unit outside, which puts its inner face
  // exactly on the edge of the room.
  Solid(engine, arena, "Floor", At(0, -kHalfHeight - 0.5f), {wide, 1});
  Solid(engine, arena, "Ceiling", At(0, kHalfHeight + 0.5f), {wide, 1});
  Solid(engine, arena, "WallLeft", At(-kHalfWidth - 0.5f, 0), {1, high});
  Solid(engine, arena, "WallRight", At(kHalfWidth + 0.5f, 0), {1, high});
  GameObject& start = engine.CreateGameObject("StartPointBoss", &arena);
  start.transform().SetPosition(kMechaStart);
  // The start point carries a tag, so it can be found without a reference from here.
  start.SetTag(ObjTag::startPointBoss);
  // Handed back switched off; the caller decides when the room starts.
  root.SetActive(false);
  return root;
}

}  // namespace game::BossRoomArena

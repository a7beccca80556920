/*
 * Builds the swarm queen's arena and the templates of what appears in it. RegisterTemplates ties
 * each template name to a builder that puts colliders, looks and controllers on an object and
 * links them to each other. Build lays out the floor, ceiling, walls and start point, then sets up
 * the room object with anchors, template names and positions, and returns the whole arena hidden.
 * The room holds only names for the queen, eggs, babies and acid, so the templates must be
 * registered before it wakes and makes its pools.
 */
#include "game/bosses/swarm_queen/SwarmQueenArena.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/battle/mechas/HurtFlashEffect.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/bosses/BossArenaParts.hpp"
#include "game/bosses/swarm_queen/AcidPondController.hpp"
#include "game/bosses/swarm_queen/AcidSprayController.hpp"
#include "game/bosses/swarm_queen/SpiderBabyController.hpp"
#include "game/bosses/swarm_queen/SpiderBaby_BoxExplosion.hpp"
#include "game/bosses/swarm_queen/SpiderBaby_BoxRun.hpp"
#include "game/bosses/swarm_queen/SpiderEggController.hpp"
#include "game/bosses/swarm_queen/SpiderEgg_FlyController.hpp"
#include "game/bosses/swarm_queen/SpiderEgg_IdleController.hpp"
#include "game/bosses/swarm_queen/SwarmQueenRules.hpp"
#include "game/bosses/swarm_queen/ZuverividaController.hpp"
#include "game/bosses/swarm_queen/ZuverividaRoomController.hpp"
#include "game/bosses/swarm_queen/Zuverivida_Collider.hpp"
#include "game/frame/ObjTag.hpp"

namespace game::SwarmQueenArena {

namespace {

// The room lies inside the boss area's camera bounds: floor top at y 5.2, ceiling underside at
// 13.6, walls' inner faces at x 4 and 36. The queen's origin keeps 0.2 off the surface she is on,
// inside the reach of her surface rays.
constexpr float kFloorTop = 5.2f, kCeiling = 13.6f, kWallLeft = 4, kWallRight = 36;
constexpr float kOffSurface = 0.2f;
// From 0.2 off the surface a ray of 0.3 ends 0.1 inside it. A larger offset without a longer ray
// would make her lose the surface.
constexpr float kRayLength = 0.3f;
// This gives 5.4 on the floor and 13.4 on the ceiling.
constexpr float kFloorY = kFloorTop + kOffSurface, kCeilingY = kCeiling - kOffSurface;
// This gives 4.2 at the left wall and 35.8 at the right.
constexpr float kLeftX = kWallLeft + kOffSurface, kRightX = kWallRight - kOffSurface;
constexpr Vector2 kMechaStart{8, kFloorTop + 0.05f};
constexpr Vector2 kQueenStart{28, kFloorY};
constexpr Vector2 kQueenSize{2.6f, 1};
constexpr Vector2 kPondSize{1.6f, 0.3f};
// The pond is 0.3 high and placed by its centre, so 0.15 above the floor top puts its lower edge
// on the floor. Acid blobs use only this height, 5.35, and bring their own x.
constexpr Vector2 kPondAt{20, kFloorTop + 0.15f};
constexpr float kSpeedNormal = 150, kSpeedRun = 360;  // 2.5 and 6 units a second at 60 frames
constexpr Color kWallColor{0.3f, 0.36f, 0.3f, 1};
constexpr Color kAcidColor{0.5f, 0.95f, 0.2f, 0.9f};

// The position is relative to the parent, unlike the centre given to Solid, which is in world
// space.
GameObject& Child(Engine& engine, Transform& parent, const char* name, Vector2 local) {
  GameObject& child = engine.CreateGameObject(name, &parent);
  child.transform().SetLocalPosition(local);
  return child;
}

void Solid(Engine& engine, Transform& parent, const char* name, Vector2 center, Vector2 size) {
  GameObject& solid = engine.CreateGameObject(name, &parent);
  // This layer is what landing blobs and eggs test for and what the wall rays of the babies look
  // for.
  solid.SetLayer(Layers::kGround);
  solid.transform().SetPosition(center);
  solid.AddComponent<BoxCollider2D>().SetSize(size);
  auto& look = solid.AddComponent<Renderer>();
  look.size = size;
  look.color = kWallColor;
}

// Sorting orders in use run from the pond at 8 and the queen at 9 through baby 19, egg 20 and acid
// 21 to the death effect at 30; a new object has to be fitted into that row.
Renderer& Look(GameObject& object, Vector2 size, Color color, int order, const char* label = "") {
  auto& look = object.AddComponent<Renderer>();
  look.size = size;
  look.color = color;
  look.sortingOrder = order;
  look.label = label;
  return look;
}

SkeletonAnimation& Skeleton(GameObject& object, const char* name) {
  auto& skeleton = object.AddComponent<SkeletonAnimation>();
  skeleton.skeletonName = name;
  return skeleton;
}

// The queen and the babies get gravity 0 because their controllers set the motion; the egg gets 1
// so that its launch bends into an arc.
Rigidbody2D& Body(GameObject& object, float gravityScale) {
  auto& body = object.AddComponent<Rigidbody2D>();
  body.SetGravityScale(gravityScale);
  body.SetConstraints(kFreezeRotation);
  return body;
}

// A trigger reports overlaps but does not push bodies apart. Floor and walls therefore stop none
// of these objects by themselves: the baby needs gravity 0 to stay up and a ray to turn at walls,
// and eggs and blobs freeze themselves on landing.
template <typename Shape>
Shape& Trigger(GameObject& object) {
  auto& shape = object.AddComponent<Shape>();
  shape.SetTrigger(true);
  return shape;
}

void SetAnimationNames(ZuverividaController& queen) {
  queen.animIdle = "idle";
  queen.animDead = "dead";
  queen.animSkillNormal = "attack";
  queen.animWalk = "walk";
  queen.animAcidSpray_aim = "acid_aim";
  queen.animAcidSpray_ready = "acid_ready";
  queen.animAcidSpray_attack = "acid_attack";
  queen.animSpiderEgg_Born = "egg_born";
  queen.animSpiderEgg_aim = "egg_aim";
  queen.animSpiderCrush_Jumpdown = "crush_jump";
  queen.animSpiderCrush_Jumpdown_end = "crush_jump_end";
  queen.animSpiderCrush_Jumpdown_ready = "crush_jump_ready";
  queen.animSpiderCrush_Recover = "crush_recover";
  queen.animSpiderCrush_Angry = "crush_angry";
  queen.animStun = "stun";
  queen.boneName_Head = "head";
  queen.boneName_Tail = "tail";
  queen.ac_Dead = AudioClip::Named("boss_dead");
  queen.ac_Release_Poison = AudioClip::Named("sq_release_poison");
  queen.ac_ShootEgg = AudioClip::Named("sq_shoot_egg");
  queen.ac_SQ_hit = AudioClip::Named("sq_hit");
  queen.ac_SQ_roar = AudioClip::Named("sq_roar");
  queen.ac_slam = AudioClip::Named("sq_slam");
}

void BuildQueen(GameObject& root) {
  Engine& engine = root.engine();
  root.SetLayer(Layers::kBoss);
  Body(root, 0);
  auto& box = Trigger<BoxCollider2D>(root);
  box.SetSize(kQueenSize);
  // The origin is at her feet, so the box is raised by half its height of 1 and reaches from the
  // origin to 1 above it. The look below is raised in the same way to cover the box.
  box.SetOffset({0, kQueenSize.y / 2});
  auto& queen = root.AddComponent<ZuverividaController>();
  auto& hitBox = root.AddComponent<Zuverivida_Collider>();
  hitBox.zuverividaController = &queen;

  GameObject& look = Child(engine, root.transform(), "Body", {0, kQueenSize.y / 2});
  Look(look, kQueenSize, {0.45f, 0.2f, 0.5f, 1}, 9, "ZUVER IVIDA");
  queen.skeletonAnimation = &Skeleton(look, "boss_zuver_ivida");
  auto& flash = look.AddComponent<HurtFlashEffect>();
  flash.flashColor = {1, 0.3f, 0.3f, 1};
  queen.hurtFlashEffect = &flash;

  GameObject& deadFx = Child(engine, root.transform(), "DeadFx", {0, kQueenSize.y / 2});
  Look(deadFx, {4, 4}, {0.7f, 1, 0.4f, 0.6f}, 30);
  queen.skeletonDead = &Skeleton(deadFx, "boss_dead_fx");
  // Hidden at the start, as it is meant for her death and would otherwise cover her with its 4 by
  // 4 look.
  deadFx.SetActive(false);

  SetAnimationNames(queen);
  queen.speedNormal = kSpeedNormal;
  queen.speedX2 = kSpeedRun;
  queen.groundLayer = LayerMask::Of(Layers::kGround);
  queen.groundRatio = kRayLength;
  // Placed at the origin itself, so the ray length above can be counted from the 0.2 offset.
  queen.posCheck = &Child(engine, root.transform(), "PosCheck", {});
  // The 1.3 on either side is half her width of 2.6, which puts both points on the edges of her
  // box.
  queen.posFire_Left = &Child(engine, root.transform(), "FireLeft", {-1.3f, 0.6f});
  queen.posFire_Right = &Child(engine, root.transform(), "FireRight", {1.3f, 0.6f});
  queen.posBornEgg = &Child(engine, root.transform(), "BornEgg", {0.9f, 0.9f});
  queen.posHitDame = &Child(engine, root.transform(), "PosHitDame", {});
  // The points hang under posHitDame, not under the root, and all lie inside her box: up to 0.7
  // from the middle and 0.4 to 0.6 high.
  for (const Vector2 point : {Vector2{0, 0.6f}, Vector2{-0.7f, 0.4f}, Vector2{0.7f, 0.5f}})
    Child(engine, queen.posHitDame->transform(), "Point", point);
}

// The root carries the body and the pool link, while two children carry the flying and lying
// looks, each with its own trigger. Only one child is shown at a time, so only that one's trigger
// handler is at work.
void BuildEgg(GameObject& root) {
  Engine& engine = root.engine();
  root.SetLayer(Layers::kEnemy);
  Body(root, 1);
  Trigger<CircleCollider2D>(root).SetRadius(0.3f);
  auto& egg = root.AddComponent<SpiderEggController>();

  GameObject& flying = Child(engine, root.transform(), "Fly", {});
  flying.SetLayer(Layers::kEnemy);
  Trigger<CircleCollider2D>(flying).SetRadius(0.3f);
  Look(flying, {0.6f, 0.6f}, {0.9f, 0.9f, 0.75f, 1}, 20);
  auto& fly = flying.AddComponent<SpiderEgg_FlyController>();
  fly.skeletonAnimation = &Skeleton(flying, "spider_egg");
  fly.animFly = "fly";

  GameObject& lying = Child(engine, root.transform(), "Idle", {});
  lying.SetLayer(Layers::kEnemy);
  // A little larger than the flying trigger of 0.3, in step with the lying look, which is 0.7
  // across.
  Trigger<CircleCollider2D>(lying).SetRadius(0.35f);
  Look(lying, {0.7f, 0.7f}, {0.9f, 0.9f, 0.75f, 1}, 20);
  auto& idle = lying.AddComponent<SpiderEgg_IdleController>();
  idle.skeletonAnimation = &Skeleton(lying, "spider_egg");
  idle.animIdle = "idle";
  idle.animBroken = "broken";
  idle.ac_egg_hatch = AudioClip::Named("sq_egg_hatch");
  idle.hurtFlashEffect = &lying.AddComponent<HurtFlashEffect>();

  // The three controllers need each other in both directions, so they are linked once all of them
  // exist.
  egg.spiderEgg_FlyController = &fly;
  egg.spiderEgg_IdleController = &idle;
  fly.spiderEggController = &egg;
  fly.spiderEgg_IdleController = &idle;
  idle.spiderEggController = &egg;
  // An egg starts in flight; the lying part must stay hidden until landing, or its hatch count
  // would begin at once.
  lying.SetActive(false);
}

void BuildBaby(GameObject& root) {
  Engine& engine = root.engine();
  root.SetLayer(Layers::kEnemy);
  Body(root, 0);
  Trigger<BoxCollider2D>(root).SetSize({0.6f, 0.35f});
  Look(root, {0.6f, 0.35f}, {0.5f, 0.25f, 0.55f, 1}, 19);
  auto& baby = root.AddComponent<SpiderBabyController>();
  baby.skeletonAnimation = &Skeleton(root, "spider_baby");
  baby.animRunNormal = "run";
  baby.animDead = "dead";
  baby.ac_baby_explosion = AudioClip::Named("sq_baby_explosion");
  baby.groundLayer = LayerMask::Of(Layers::kGround);
  // The ray starts at the baby's centre, so 0.6 covers the half width of 0.3 and a further 0.3.
  // The baby turns when its front is about 0.3 from the wall.
  baby.groundRatio = kRayLength + 0.3f;  // half its body, then the ray's reach
  baby.posCheck = &Child(engine, root.transform(), "PosCheck", {});
  baby.hurtFlashEffect = &root.AddComponent<HurtFlashEffect>();
  root.AddComponent<SpiderBaby_BoxRun>().spiderBabyController = &baby;

  GameObject& blast = Child(engine, root.transform(), "Explosion", {});
  blast.SetLayer(Layers::kEnemy);
  // The blast reaches 0.9 from the centre, three times the half width of the body, so it can hit a
  // mecha that shot the baby from close by.
  Trigger<CircleCollider2D>(blast).SetRadius(0.9f);
  blast.AddComponent<SpiderBaby_BoxExplosion>().spiderBabyController = &baby;
  // Has to be hidden while the baby runs, since its trigger hurts the mecha at any touch without
  // asking whether the baby is dead.
  blast.SetActive(false);
  baby.boxExplosion = &blast;
}

void BuildAcidSpray(GameObject& root) {
  root.SetLayer(Layers::kEnemy);
  root.AddComponent<Rigidbody2D>();  // falls under the physics gravity: the arc is aimed with it
  Trigger<CircleCollider2D>(root).SetRadius(0.2f);
  Look(root, {0.4f, 0.4f}, kAcidColor, 21);
  auto& blob = root.AddComponent<AcidSprayController>();
  blob.skeletonAnimation = &Skeleton(root, "acid_blob");
  blob.animName = "fly";
}

void BuildAcidPond(GameObject& root) {
  root.SetLayer(Layers::kEnemy);
  Trigger<BoxCollider2D>(root).SetSize(kPondSize);
  Look(root, kPondSize, kAcidColor, 8);
  Skeleton(root, "acid_pond");
  auto& pond = root.AddComponent<AcidPondController>();
  pond.ac_Poison = AudioClip::Named("sq_poison");
  pond.animIdle = "idle";
}

void BuildHud(Transform& hud, ZuverividaRoomController& room) {
  BossArenaParts::BuildHealthBarFor(room, hud, "BossHealth3", {0.6f, 0.9f, 0.2f, 1});
}

// Each corner of the room has two anchors, one for each surface that meets there. The wall anchors
// named Up stand at floor height and those named Down at ceiling height: pos_Left_Up is at 4.2,
// 5.4, the same point as pos_Down_Left. Keep that pairing when moving a corner.
void BuildAnchors(Engine& engine, Transform& arena, ZuverividaRoomController& room) {
  const auto anchor = [&](const char* name, Vector2 at) -> GameObject* {
    GameObject& point = engine.CreateGameObject(name, &arena);
    // Set in world space, so the anchors fit the room constants wherever the arena object stands.
    point.transform().SetPosition(at);
    return &point;
  };
  room.pos_Down_Left = anchor("pos_Down_Left", {kLeftX, kFloorY});
  room.pos_Down_Right = anchor("pos_Down_Right", {kRightX, kFloorY});
  room.pos_Up_Left = anchor("pos_Up_Left", {kLeftX, kCeilingY});
  room.pos_Up_Right = anchor("pos_Up_Right", {kRightX, kCeilingY});
  room.pos_Left_Up = anchor("pos_Left_Up", {kLeftX, kFloorY});
  room.pos_Left_Down = anchor("pos_Left_Down", {kLeftX, kCeilingY});
  room.pos_Right_Up = anchor("pos_Right_Up", {kRightX, kFloorY});
  room.pos_Right_Down = anchor("pos_Right_Down", {kRightX, kCeilingY});
  // These two lie on the ceiling, 8 in from the inner face of each wall: 4 + 8 = 12 and 36 - 8 =
  // 28.
  room.pos_Up_Custume_Left = anchor("pos_Up_Custume_Left", {12, kCeilingY});
  room.pos_Up_Custume_Right = anchor("pos_Up_Custume_Right", {28, kCeilingY});
}

}  // namespace

void RegisterTemplates(Engine& engine) {
  engine.RegisterTemplate(kQueenTemplate, BuildQueen);
  engine.RegisterTemplate(kSpiderEggTemplate, BuildEgg);
  engine.RegisterTemplate(kSpiderBabyTemplate, BuildBaby);
  engine.RegisterTemplate(kAcidSprayTemplate, BuildAcidSpray);
  engine.RegisterTemplate(kAcidPondTemplate, BuildAcidPond);
}

GameObject& Build(Engine& engine, Transform& hud) {
  GameObject& root = engine.CreateGameObject("BossZuverIvida");
  Transform& arena = engine.CreateGameObject("Arena", &root.transform()).transform();
  // The extra 2 covers the thickness of both walls: 32 + 2 = 34 around x 20 makes the floor and
  // ceiling run from 3 to 37, closing the corners.
  const float midX = (kWallLeft + kWallRight) / 2, width = kWallRight - kWallLeft + 2;
  const float midY = (kFloorTop + kCeiling) / 2, height = kCeiling - kFloorTop;
  // Solids are placed by their centre, so each is pushed out by half its thickness of 1. The floor
  // fills 4.2 to 5.2 and its top lies exactly at kFloorTop.
  Solid(engine, arena, "Floor", {midX, kFloorTop - 0.5f}, {width, 1});
  Solid(engine, arena, "Ceiling", {midX, kCeiling + 0.5f}, {width, 1});
  Solid(engine, arena, "WallLeft", {kWallLeft - 0.5f, midY}, {1, height});
  Solid(engine, arena, "WallRight", {kWallRight + 0.5f, midY}, {1, height});
  GameObject& start = Child(engine, arena, "StartPointBoss", {});
  // Child places by local position, so the world position is set afterwards.
  start.transform().SetPosition(kMechaStart);
  start.SetTag(ObjTag::startPointBoss);

  // The room wakes (and makes its pools) when the boss object is first shown.
  GameObject& roomObject = engine.CreateGameObject("ZuverividaRoom", &root.transform());
  auto& room = roomObject.AddComponent<ZuverividaRoomController>();
  // The anchors and the fields below are filled in while the arena is being built, so they are
  // ready when the room wakes.
  BuildAnchors(engine, arena, room);
  room.objZuverivida = kQueenTemplate;
  room.zuverividaPosition = kQueenStart;
  room.acidSprayTemplate = kAcidSprayTemplate;
  room.acidPondTemplate = kAcidPondTemplate;
  room.spiderEggTemplate = kSpiderEggTemplate;
  room.spiderBabyTemplate = kSpiderBabyTemplate;
  room.acidPondPosition = kPondAt;
  BuildHud(hud, room);
  // Handed back hidden; showing it is left to the caller and is what sets the room going.
  root.SetActive(false);
  return root;
}

}  // namespace game::SwarmQueenArena

/*
 * Builds the walrus fight in code. RegisterTemplates ties template names to the builders of the
 * walrus, the snowball, the ice line and the ice shard, while Build makes the room object with its
 * health bar, floor, walls and drop points. Build passes the same names to the room controller, so
 * the templates must be registered before the room makes objects from them. The builders add
 * bodies, colliders, looks and tags, then fill in the controllers' fields. The room, the snowball
 * and the ice line are left inactive and have to be switched on from elsewhere.
 */
#include "game/bosses/chilling_walrus/ChillingWalrusArena.hpp"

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
#include "game/bosses/chilling_walrus/CollisionWalrus.hpp"
#include "game/bosses/chilling_walrus/DuriduduVaredoBoxController.hpp"
#include "game/bosses/chilling_walrus/DuriduduVaredoController.hpp"
#include "game/bosses/chilling_walrus/DuriduduVaredoRoomController.hpp"
#include "game/bosses/chilling_walrus/IceLineController.hpp"
#include "game/bosses/chilling_walrus/IceShardController.hpp"
#include "game/bosses/chilling_walrus/SnowballController.hpp"
#include "game/frame/ObjTag.hpp"

namespace game::ChillingWalrusArena {

namespace {

using BossArenaParts::Child;

// The arena lies inside the boss area's camera bounds: a floor whose top is at y 4 between two
// walls, the walrus on the right, the shards' drop points under the top of the view.
constexpr float kFloorTop = 4;
constexpr float kLeftWall = 4, kRightWall = 37;  // inner faces
// Starts 0.05 above the floor so that the mecha's start point is not sunk into it.
constexpr Vector2 kMechaStart{7, kFloorTop + 0.05f};
constexpr Vector2 kBodySize{3, 2.4f};
// The 1.2 is half the body height of 2.4, which puts the underside of the walrus exactly on the
// floor. A change to kBodySize.y needs the same change here.
constexpr Vector2 kWalrusStart{30, kFloorTop + 1.2f};
constexpr float kBallRadius = 0.6f;
constexpr Vector2 kBoxSize{2.2f, 1.8f};
constexpr float kBoxReach = 2.4f;
constexpr float kDropHeight = 13;
constexpr Vector2 kShardSize{0.4f, 0.8f};
constexpr Vector2 kIceLineSize{6, 0.8f};
constexpr Color kIceColor{0.7f, 0.8f, 0.9f, 1};
constexpr const char* kIceShardTag = "IceShard";
constexpr const char* kSnowballTag = "Snowball";
constexpr const char* kIceLineTag = "IceLine";
constexpr const char* kMeleeBoxTag = "BoxSkillNormal";
constexpr const char* kTailBoxTag = "BoxDuriduduVaredoTail";

// A trigger that meets the mecha: a kinematic body of its own so that it reports alone.
BoxCollider2D& Trigger(GameObject& object, Vector2 size) {
  object.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
  auto& box = object.AddComponent<BoxCollider2D>();
  box.SetSize(size);
  box.SetTrigger(true);
  return box;
}

Renderer& Look(GameObject& object, Vector2 size, Color color, int order) {
  auto& look = object.AddComponent<Renderer>();
  look.size = size;
  look.color = color;
  look.sortingOrder = order;
  return look;
}

// Makes a hidden child with its own skeleton. The returned reference is what the builders store in
// the owner's controller, which can then reach the effect.
SkeletonAnimation& Effect(Engine& engine, Transform& parent, const char* skeletonName, Vector2 size) {
  GameObject& effect = Child(engine, parent, "Effect", {});
  Look(effect, size, {0.9f, 0.95f, 1, 0.7f}, 26);
  auto& skeleton = effect.AddComponent<SkeletonAnimation>();
  skeleton.skeletonName = skeletonName;
  effect.SetActive(false);
  return skeleton;
}

// The names have to match animations of the skeleton that BuildWalrus sets, since they are plain
// strings that the compiler cannot check.
void SetAnimationNames(DuriduduVaredoController& walrus) {
  walrus.animWalk_1 = "walk_1";
  walrus.animWalk_2 = "walk_2";
  walrus.animIdle = "idle";
  walrus.animDead = "dead";
  walrus.animNormalSkill_1 = "attack_1";
  walrus.animNormalSkill_2 = "attack_2";
  walrus.animFindPlayerBehind = "tail";
  walrus.animRage = "rage";
  walrus.animSnowball = "snowball";
  walrus.animFreezingSlam = "freezing_slam";
  walrus.animFlallingIceShard_Ready = "ice_shard_ready";
  walrus.animFlallingIceShard = "ice_shard";
  walrus.timeStart = 0.3f;
  walrus.timeStop = 0.8f;
  walrus.timeFreezingSlam = 1.8f;
}

void SetClips(DuriduduVaredoController& walrus) {
  walrus.ac_Dead = AudioClip::Named("walrus_dead");
  walrus.ac_CreateSnowBall = AudioClip::Named("walrus_create_snowball");
  walrus.ac_hit_1 = AudioClip::Named("walrus_hit_1");
  walrus.ac_hit_2 = AudioClip::Named("walrus_hit_2");
  walrus.ac_hit_3 = AudioClip::Named("walrus_hit_3");
  walrus.ac_roar = AudioClip::Named("walrus_roar");
  walrus.ac_FreezingSlam = AudioClip::Named("walrus_freezing_slam");
  walrus.ac_Tail = AudioClip::Named("walrus_tail");
}

// The tag also serves as the child's name. The slot is one of the walrus's own fields, passed by
// reference, so walrus and box end up knowing each other.
void HitBox(Engine& engine, GameObject& body, DuriduduVaredoController& walrus, const char* tag, float x,
            Handle<BoxCollider2D>& slot) {
  GameObject& box = Child(engine, body.transform(), tag, {x, -0.2f});
  box.SetLayer(Layers::kBoss);
  box.SetTag(tag);
  slot = &Trigger(box, kBoxSize);
  box.AddComponent<DuriduduVaredoBoxController>().duriduduVaredoController = &walrus;
}

void BuildWalrus(GameObject& body) {
  Engine& engine = body.engine();
  body.SetLayer(Layers::kBoss);
  body.transform().SetPosition(kWalrusStart);
  // Keeps the body upright; otherwise a push or an uneven contact could tip it over.
  body.AddComponent<Rigidbody2D>().SetConstraints(kFreezeRotation);
  body.AddComponent<BoxCollider2D>().SetSize(kBodySize);
  Look(body, kBodySize, {0.45f, 0.6f, 0.75f, 1}, 9).label = "DURIDUDU VAREDO";
  auto& skeleton = body.AddComponent<SkeletonAnimation>();
  skeleton.skeletonName = "boss_duridudu_varedo";
  body.AddComponent<HurtFlashEffect>();
  body.AddComponent<CollisionWalrus>();
  // The controller has to be added before the HitBox calls below, which store its address in the
  // boxes and fill its handles.
  auto& walrus = body.AddComponent<DuriduduVaredoController>();
  walrus.skeletonAnimation = &skeleton;
  SetAnimationNames(walrus);
  SetClips(walrus);
  walrus.speed = 150;
  walrus.timeCooldown_Skill_Snowball = 6;
  walrus.timeCooldown_Skill_FreezingSlam = 10;
  walrus.timeCooldown_Skill_FallingIceShard = 12;
  walrus.playerLayer = LayerMask::Of(Layers::kPlayer);
  // At the start position this origin is at y 5.2 - 0.6 = 4.6, a little above the floor, and as a
  // child it moves with the walrus.
  walrus.positionRaycast_Player = &Child(engine, body.transform(), "RayOrigin", {0, -0.6f});
  walrus.posHitDame = &Child(engine, body.transform(), "PosHitDame", {});
  // Three points inside the body, whose half size is 1.5 by 1.2; as children of PosHitDame they
  // follow it.
  for (const Vector2 point : {Vector2{0, 0.6f}, Vector2{-0.8f, 0}, Vector2{0.7f, -0.3f}})
    Child(engine, walrus.posHitDame->transform(), "Point", point);
  // It faces left: the melee box ahead, the tail box behind.
  HitBox(engine, body, walrus, kMeleeBoxTag, -kBoxReach, walrus.boxSkillNormal);
  HitBox(engine, body, walrus, kTailBoxTag, kBoxReach, walrus.boxTail);

  // The death effect is a child of the body, so it appears where the walrus is. It stays hidden
  // until it is switched on through skeletonDead.
  GameObject& deadFx = Child(engine, body.transform(), "DeadFx", {});
  Look(deadFx, {4, 4}, {0.8f, 0.9f, 1, 0.6f}, 30);
  auto& fx = deadFx.AddComponent<SkeletonAnimation>();
  fx.skeletonName = "boss_dead_fx";
  deadFx.SetActive(false);
  walrus.skeletonDead = &fx;
}

void BuildSnowball(GameObject& root) {
  Engine& engine = root.engine();
  root.SetLayer(Layers::kEnemy);
  root.SetTag(kSnowballTag);
  // The centre lies one radius above the floor, at y 4.6, so the ball just touches the ground.
  root.transform().SetPosition({kWalrusStart.x, kFloorTop + kBallRadius});
  // With a kinematic body and a trigger circle, neither gravity nor contacts move the ball; its
  // motion has to come from code.
  root.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
  auto& circle = root.AddComponent<CircleCollider2D>();
  circle.SetRadius(kBallRadius);
  circle.SetTrigger(true);
  auto& ball = root.AddComponent<SnowballController>();
  // The look takes a full width and height, so the radius of 0.6 is doubled to 1.2 to match the
  // collider.
  ball.spriteRenderer = &Look(root, {2 * kBallRadius, 2 * kBallRadius}, Color::White(), 24);
  ball.audioSource_loop = &root.AddComponent<AudioSource>();
  ball.skeletonEffectBreak = &Effect(engine, root.transform(), "boss_snowball_fx", {2, 2});
  ball.positionRaycast = &root;
  ball.groundLayerMask = LayerMask::Of(Layers::kGround);
  ball.speed = 420;
  ball.ac_Snowballhit = AudioClip::Named("snowball_hit");
  ball.ac_Snowball_loop = AudioClip::Named("snowball_loop");
  ball.ac_SnowballImpact = AudioClip::Named("snowball_impact");
  root.SetActive(false);
}

// Fills four clip fields by reference, so the ice line and the ice shard share one set of sounds.
void IceClips(AudioClip& a, AudioClip& b, AudioClip& c, AudioClip& d) {
  a = AudioClip::Named("ice_1");
  b = AudioClip::Named("ice_2");
  c = AudioClip::Named("ice_3");
  d = AudioClip::Named("ice_4");
}

void BuildIceLine(GameObject& root) {
  root.SetLayer(Layers::kEnemy);
  root.SetTag(kIceLineTag);
  // Half the height of 0.8 is added to the floor's top, so the line rests on the ground with its
  // centre at y 4.4.
  root.transform().SetPosition({kWalrusStart.x, kFloorTop + kIceLineSize.y / 2});
  Trigger(root, kIceLineSize);
  Look(root, kIceLineSize, {0.75f, 0.9f, 1, 0.9f}, 20);
  auto& skeleton = root.AddComponent<SkeletonAnimation>();
  skeleton.skeletonName = "boss_ice_line";
  auto& line = root.AddComponent<IceLineController>();
  line.skeletonAnimation = &skeleton;
  line.animAppear = "appear";
  line.animIdle = "idle";
  line.animDisappear = "disappear";
  IceClips(line.ac_Ice_1, line.ac_Ice_2, line.ac_Ice_3, line.ac_Ice_4);
  root.SetActive(false);
}

void BuildIceShard(GameObject& root) {
  root.SetLayer(Layers::kEnemy);
  root.SetTag(kIceShardTag);
  // The body type is not made kinematic as it is for the snowball and the ice line, so the shard
  // can fall. Its box is a trigger, so it reports what it meets without being held up by it.
  root.AddComponent<Rigidbody2D>();
  auto& box = root.AddComponent<BoxCollider2D>();
  box.SetSize(kShardSize);
  box.SetTrigger(true);
  Look(root, kShardSize, {0.8f, 0.95f, 1, 1}, 25);
  // This builder neither places the shard nor hides it, so whoever makes one has to give it a
  // position, such as a drop point from Build.
  auto& shard = root.AddComponent<IceShardController>();
  shard.skeletonAnimation = &Effect(root.engine(), root.transform(), "boss_ice_shard_fx", {1, 1});
  shard.animBreak = "break";
  IceClips(shard.ac_Ice_1, shard.ac_Ice_2, shard.ac_Ice_3, shard.ac_Ice_4);
}

void BuildHud(Transform& hud, DuriduduVaredoRoomController& room) {
  BossArenaParts::BuildHealthBarFor(room, hud, "BossHealth1", {0.3f, 0.6f, 0.95f, 1});
}

}  // namespace

// These names have to stay the same as the ones Build gives the room, or the room would ask for a
// template that does not exist.
void RegisterTemplates(Engine& engine) {
  engine.RegisterTemplate(kWalrusTemplate, BuildWalrus);
  engine.RegisterTemplate(kSnowballTemplate, BuildSnowball);
  engine.RegisterTemplate(kIceLineTemplate, BuildIceLine);
  engine.RegisterTemplate(kIceShardTemplate, BuildIceShard);
}

GameObject& Build(Engine& engine, Transform& hud) {
  GameObject& root = engine.CreateGameObject("BossDuriduduVaredo");
  auto& room = root.AddComponent<DuriduduVaredoRoomController>();
  room.objDuriduduVaredo = kWalrusTemplate;
  room.objSnowBall = kSnowballTemplate;
  room.objIceLine = kIceLineTemplate;
  room.iceShardTemplate = kIceShardTemplate;
  BuildHud(hud, room);

  // Everything solid hangs under the room object, so showing or hiding the root takes the floor,
  // walls and points with it.
  Transform& arena = engine.CreateGameObject("Arena", &root.transform()).transform();
  // One unit thick with its centre at y 3.5, so the top is at 4. It spans x 1.5 to 39.5 and so
  // reaches beyond the outer sides of both walls, leaving no gap in the corners.
  BossArenaParts::Solid(engine, arena, "Floor", {20.5f, kFloorTop - 0.5f}, {38, 1}, kIceColor);
  // The half unit moves the centre outwards so that the inner face is at x 4. The wall spans y 3
  // to 17, starting level with the floor's underside.
  BossArenaParts::Solid(engine, arena, "WallLeft", {kLeftWall - 0.5f, 10}, {1, 14}, kIceColor);
  BossArenaParts::Solid(engine, arena, "WallRight", {kRightWall + 0.5f, 10}, {1, 14}, kIceColor);
  GameObject& start = Child(engine, arena, "StartPointBoss", {});
  start.transform().SetPosition(kMechaStart);
  start.SetTag(ObjTag::startPointBoss);
  // The points lie at x 7, 12.5, 18, 23.5, 29 and 34.5, all between the walls. A seventh at this
  // spacing would be at 40, beyond the right wall.
  for (int i = 0; i < 6; ++i) {
    GameObject& point = Child(engine, arena, "IceShardPoint", {});
    point.transform().SetPosition({kLeftWall + 3 + 5.5f * static_cast<float>(i), kDropHeight});
    room.listTransformIceShards.emplace_back(&point);
  }
  // Hidden only once everything is built, so the whole arena appears together when the root is
  // activated.
  root.SetActive(false);
  return root;
}

}  // namespace game::ChillingWalrusArena

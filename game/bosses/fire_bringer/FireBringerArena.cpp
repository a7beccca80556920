/*
 * Builds the whole fight in code and leaves it hidden. RegisterTemplates names the builders of the
 * three pooled objects; Build makes the manager, arena, body, health bar and death effect and
 * wires them together with handles. The manager asks for its pools by the same template names, so
 * the templates have to be registered before those pools are made. Showing the returned root
 * enables the manager, which then shows the body.
 */
#include "game/bosses/fire_bringer/FireBringerArena.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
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
#include "game/bosses/fire_bringer/BossFireBirnger_Bomb_Controller.hpp"
#include "game/bosses/fire_bringer/BossVuvuRurovozController.hpp"
#include "game/bosses/fire_bringer/BossVuvuRurovozManager.hpp"
#include "game/bosses/fire_bringer/BossVuvuRurovoz_Destruction_Controller.hpp"
#include "game/bosses/fire_bringer/BossVuvuRurovoz_Fire_Controller.hpp"
#include "game/bosses/fire_bringer/BoxBomb_Controller.hpp"
#include "game/bosses/fire_bringer/BoxDestruction_Controller.hpp"
#include "game/bosses/fire_bringer/BoxFire_Controller.hpp"
#include "game/bosses/fire_bringer/BoxNormalAttack_Controller.hpp"
#include "game/bosses/fire_bringer/BoxSkillBoss_Controller.hpp"
#include "game/frame/ObjTag.hpp"

namespace game::FireBringerArena {

namespace {

// The arena lies where the boss area's camera bounds look: a floor whose top is at y 4 between
// two walls; the mecha comes in on the left, the boss waits on the right.
constexpr float kFloorTop = 4;
// These are the walls' inner faces. Build centres each one-unit wall half a unit further out, so
// the left wall covers x 1.5 to 2.5 and the right one 38.5 to 39.5.
constexpr float kLeftWall = 2.5f, kRightWall = 38.5f;
constexpr Vector2 kMechaStart{7, kFloorTop + 0.05f};
constexpr Vector2 kBodySize{2.2f, 2.8f};
// The body's position is its centre, so it starts half its height above the floor plus a small
// gap: 4 + 1.4 + 0.02 = 5.42.
constexpr Vector2 kBossStart{31, kFloorTop + kBodySize.y / 2 + 0.02f};
constexpr Color kBodyColor{0.85f, 0.35f, 0.15f, 1};
constexpr Color kFlashColor{1, 1, 1, 1};
constexpr const char* kBodySkeleton = "boss_vuvu_rurovoz";
constexpr const char* kBombSkeleton = "boss_vuvu_bomb";
constexpr const char* kPillarSkeleton = "boss_vuvu_pillar";
// The bomb falls at twice the world's gravity, as its launch assumes.
constexpr float kBombGravityScale = 2;

GameObject& Solid(Engine& engine, Transform& parent, const char* name, Vector2 center, Vector2 size) {
  return BossArenaParts::Solid(engine, parent, name, center, size, {0.3f, 0.22f, 0.2f, 1});
}

using BossArenaParts::Child;

// A trigger box that stands on its object's position (the floor, for the pooled objects).
BoxCollider2D& StandingBox(GameObject& object, Vector2 size) {
  auto& box = object.AddComponent<BoxCollider2D>();
  box.SetSize(size);
  // Half the height upward puts the lower edge on the object's own y: a box 0.8 high gets an
  // offset of 0.4 and covers 0 to 0.8.
  box.SetOffset({0, size.y / 2});
  box.SetTrigger(true);
  return box;
}

// The bomb keeps a body that gravity moves, unlike the fire and the pillar. Its box is a trigger,
// so it reports contacts without being pushed back by what it meets.
void BuildBomb(GameObject& root) {
  root.SetLayer(Layers::kEnemy);
  auto& body = root.AddComponent<Rigidbody2D>();
  body.SetGravityScale(kBombGravityScale);
  auto& box = root.AddComponent<BoxCollider2D>();
  box.SetSize({0.5f, 0.5f});
  box.SetTrigger(true);
  auto& look = root.AddComponent<Renderer>();
  look.size = {0.5f, 0.5f};
  look.color = {0.2f, 0.1f, 0.05f, 1};
  look.sortingOrder = 25;
  auto& skeleton = root.AddComponent<SkeletonAnimation>();
  skeleton.skeletonName = kBombSkeleton;
  auto& bomb = root.AddComponent<BossFireBirnger_Bomb_Controller>();
  bomb.skeletonAnimation = &skeleton;
  bomb.animBomb_Fly = "fly";
  bomb.animBomb_Explosion = "explosion";
  bomb.ac_BompExplore = AudioClip::Named("boss_vuvu_bomb_explode");
  root.AddComponent<BoxBomb_Controller>().bomb_Controller = &bomb;
}

void BuildFire(GameObject& root) {
  root.SetLayer(Layers::kEnemy);
  // A kinematic body is not pulled down by gravity, so the fire stays where its wake-up put it.
  root.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
  StandingBox(root, {2.4f, 0.8f});
  auto& flames = root.AddComponent<ParticleSystem>();
  // The fire controller starts the flames on each enable, so they must not start by themselves.
  flames.playOnStart = false;
  flames.looping = true;
  flames.rateOverTime = 20;
  // A particle lives as long as the controller's fade of 0.5 seconds, so the last flames die out
  // just as the object is hidden. A longer life needs a longer kFadeSeconds, or the flames are cut
  // off.
  flames.startLifetime = 0.5f;
  flames.startSpeed = 2;
  flames.direction = 90;
  flames.spread = 30;
  auto& fire = root.AddComponent<BossVuvuRurovoz_Fire_Controller>();
  fire.particleSystem = &flames;
  fire.ac_FireLast = AudioClip::Named("boss_vuvu_fire");
  root.AddComponent<BoxFire_Controller>().fire_Controller = &fire;
}

// Box and look have the same 0.8 by 2 size at scale 1. The scale given at wake-up acts on the
// whole object, so both grow together.
void BuildPillar(GameObject& root) {
  root.SetLayer(Layers::kEnemy);
  root.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
  StandingBox(root, {0.8f, 2});
  auto& look = root.AddComponent<Renderer>();
  look.size = {0.8f, 2};
  look.color = {1, 0.5f, 0.1f, 0.8f};
  look.sortingOrder = 24;
  auto& skeleton = root.AddComponent<SkeletonAnimation>();
  skeleton.skeletonName = kPillarSkeleton;
  auto& pillar = root.AddComponent<BossVuvuRurovoz_Destruction_Controller>();
  pillar.skeletonAnimation = &skeleton;
  pillar.animLighting = "lighting";
  pillar.animExplosion = "explosion";
  pillar.ac_BompExplore = AudioClip::Named("boss_vuvu_bomb_explode");
  root.AddComponent<BoxDestruction_Controller>().bossVuvuRurovoz_Destruction_Controller = &pillar;
}

void BuildHud(Transform& hud, BossVuvuRurovozController& boss) {
  BossArenaParts::BuildHealthBarFor(boss, hud, "BossHealth2", {1, 0.45f, 0.1f, 1});
}

// These names must match the animations of the boss's skeleton; the controller plays them by name.
void SetAnimationNames(BossVuvuRurovozController& boss) {
  boss.animIdle = "idle";
  boss.animRun = "run";
  boss.animDead = "dead";
  boss.animEffectFire = "effect_fire";
  boss.animRun_Mix = "run_mix";
  boss.animNormalAttack_1 = "attack_1";
  boss.animNormalAttack_2 = "attack_2";
  boss.animNormalAttack_3 = "attack_3";
  boss.animFlameBomb = "flame_bomb";
  boss.animFlameBuster_ready = "flame_buster_ready";
  boss.animFlameBuster_loop = "flame_buster_loop";
  boss.animFlameBuster_end = "flame_buster_end";
  boss.animFlameBuster_mix = "flame_buster_mix";
  boss.animFlameDestruction = "flame_destruction";
}

void SetClips(BossVuvuRurovozController& boss) {
  boss.ac_Dead = AudioClip::Named("boss_dead");
  boss.ac_Blow_1 = AudioClip::Named("boss_vuvu_blow_1");
  boss.ac_Blow_2 = AudioClip::Named("boss_vuvu_blow_2");
  boss.ac_Blow_3 = AudioClip::Named("boss_vuvu_blow_3");
  boss.ac_Bomb_throw = AudioClip::Named("boss_vuvu_bomb_throw");
  boss.ac_FB_hit1 = AudioClip::Named("boss_vuvu_hit_1");
  boss.ac_FB_hit_2 = AudioClip::Named("boss_vuvu_hit_2");
  boss.ac_FB_hit_3 = AudioClip::Named("boss_vuvu_hit_3");
  boss.ac_flamethrower = AudioClip::Named("boss_vuvu_flamethrower");
}

// Makes a trigger box that follows the body as its child. It starts inactive, so it touches
// nothing until it is switched on.
GameObject& HitBox(Engine& engine, Transform& body, const char* name, Vector2 local, Vector2 size) {
  GameObject& box = Child(engine, body, name, local);
  box.SetLayer(Layers::kBoss);
  box.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
  auto& zone = box.AddComponent<BoxCollider2D>();
  zone.SetSize(size);
  zone.SetTrigger(true);
  box.SetActive(false);
  return box;
}

// The shared builder must give the body a rigid body, a skeleton and a flash effect, since all
// three are used here without a check. The controller comes back through `made`, because the
// health bar and the manager need it too.
GameObject& BuildBody(Engine& engine, Transform& root, BossVuvuRurovozController*& made) {
  GameObject& body = BossArenaParts::BuildBody(
      engine, root, kBossStart, {kBodySize, kBodyColor, "VUVU RUROVOZ", kBodySkeleton, kFlashColor});
  auto& rigid = *body.GetComponent<Rigidbody2D>();
  auto& skeleton = *body.GetComponent<SkeletonAnimation>();
  auto& flash = *body.GetComponent<HurtFlashEffect>();
  auto& flamer = body.AddComponent<AudioSource>();
  // The flamethrower's source starts silent, so it is not heard until its volume is raised.
  flamer.volume = 0;

  auto& boss = body.AddComponent<BossVuvuRurovozController>();
  SetAnimationNames(boss);
  SetClips(boss);
  boss.skeletonAnimation = &skeleton;
  boss.rg2d = &rigid;
  boss.hurtFlashEffect = &flash;
  boss.audioSource_FB = &flamer;
  boss.layerMask_Player = LayerMask::Of(Layers::kPlayer);
  // The ray starts 0.6 below the body's centre; at the start position that is y 4.82, 0.82 above
  // the floor.
  boss.posRaycast_FindPlayer = &Child(engine, body.transform(), "RayOrigin", {0, -0.6f});
  // The art faces left: the hand, the fist and the flame sit on the left until it turns.
  boss.posThrowBomb = &Child(engine, body.transform(), "ThrowPoint", {-0.9f, 1.2f});
  boss.posHitDame = &Child(engine, body.transform(), "PosHitDame", {});
  // The hit points are children of PosHitDame, so they follow the body.
  for (const Vector2 point : {Vector2{0, 0.7f}, Vector2{-0.4f, 0}, Vector2{0.4f, -0.5f}})
    Child(engine, boss.posHitDame->transform(), "Point", point);

  // The box covers x -2.2 to -0.6 from the body's centre. The body's own edge is at -1.1, so the
  // fist reaches 1.1 units past it.
  GameObject& melee = HitBox(engine, body.transform(), "BoxNormalAttack", {-1.4f, 0}, {1.6f, 2});
  melee.AddComponent<BoxNormalAttack_Controller>().bossVuvuRurovozController = &boss;
  boss.boxNormalAttack = &melee;
  // This one covers x -4.8 to -0.8, so the flame reaches 3.7 units past the body's edge.
  GameObject& flame = HitBox(engine, body.transform(), "BoxSkillBoss", {-2.8f, -0.2f}, {4, 1.4f});
  flame.AddComponent<BoxSkillBoss_Controller>().bossVuvuRurovozController = &boss;
  boss.boxSkillBoss = &flame;
  made = &boss;
  return body;
}

}  // namespace

void RegisterTemplates(Engine& engine) {
  engine.RegisterTemplate(kBombTemplate, BuildBomb);
  engine.RegisterTemplate(kFireTemplate, BuildFire);
  engine.RegisterTemplate(kDestructionTemplate, BuildPillar);
}

// The order matters in places: BuildBody sets `boss` before the health bar and the manager use it,
// and the root is hidden last, when all its children are there.
GameObject& Build(Engine& engine, Transform& hud) {
  GameObject& root = engine.CreateGameObject("BossVuvuRurovoz");
  auto& manager = root.AddComponent<BossVuvuRurovozManager>();
  manager.bombTemplate = kBombTemplate;
  manager.fireTemplate = kFireTemplate;
  manager.destructionTemplate = kDestructionTemplate;

  Transform& arena = engine.CreateGameObject("Arena", &root.transform()).transform();
  // The centre is half the floor's thickness below kFloorTop, which puts the upper side at y 4.
  // The floor runs from x 0.5 to 40.5, so it passes under both walls.
  Solid(engine, arena, "Floor", {20.5f, kFloorTop - 0.5f}, {40, 1});
  Solid(engine, arena, "WallLeft", {kLeftWall - 0.5f, 10}, {1, 14});
  Solid(engine, arena, "WallRight", {kRightWall + 0.5f, 10}, {1, 14});
  GameObject& start = Child(engine, arena, "StartPointBoss", {});
  start.transform().SetPosition(kMechaStart);
  // The mecha's start is found by this tag, so the object carries it although it holds the mecha's
  // place and not the boss's.
  start.SetTag(ObjTag::startPointBoss);
  GameObject& floorHeight = Child(engine, arena, "PosDefault", {});
  floorHeight.transform().SetPosition({20.5f, kFloorTop});
  manager.posDefault = &floorHeight;

  BossVuvuRurovozController* boss = nullptr;
  GameObject& body = BuildBody(engine, root.transform(), boss);
  BuildHud(hud, *boss);
  manager.bossVuvuRurovoz = boss;

  // Beside the body, not under it: the body hides before the effect is done.
  SkeletonAnimation& fxSkeleton =
      BossArenaParts::BuildDeathEffect(engine, root.transform(), {1, 0.6f, 0.2f, 0.6f});
  boss->skeletonDead = &fxSkeleton;

  // The body is switched off on its own as well, so showing the root does not show it directly;
  // the manager's OnEnable does that.
  body.SetActive(false);
  root.SetActive(false);
  return root;
}

}  // namespace game::FireBringerArena

#include "game/creeps/CreepTemplates.hpp"

#include <string>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/battle/mechas/HurtFlashEffect.hpp"
#include "game/creeps/EffectBullet.hpp"
#include "game/creeps/GroundTurretBullet.hpp"
#include "game/creeps/GroundTurretEnemy.hpp"
#include "game/creeps/SliderHealthEnemy.hpp"
#include "game/creeps/traps/TrapTemplates.hpp"
#include "game/data/TypeTile.hpp"
#include "game/frame/ObjTag.hpp"
#include "game/frame/ObjectPooling.hpp"

namespace game::CreepTemplates {

namespace {

constexpr int kPooledEffects = 10;
constexpr int kPooledShots = 20;
constexpr const char* kEffectSkeleton = "fx_hit";
constexpr const char* kGroundTurret1 = "GroundTurret1";
constexpr const char* kTurretSkeleton = "creep_turret";
constexpr Color kFlashColor{1, 1, 1, 1};

GameObject& Child(GameObject& parent, const char* name, Vector2 at) {
  GameObject& child = parent.engine().CreateGameObject(name, &parent.transform());
  child.transform().SetLocalPosition(at);
  return child;
}

// The health bar over a creep's body, hidden until the creep is hit.
SliderHealthEnemy& AddHealthBar(GameObject& creep, float height, float width) {
  GameObject& bar = Child(creep, "HealthBar", {0, height});
  auto& back = bar.AddComponent<Renderer>();
  back.size = {width, 0.12f};
  back.color = {0.15f, 0, 0, 0};
  back.sortingOrder = 40;
  GameObject& fillObject = Child(bar, "Fill", {});
  auto& fill = fillObject.AddComponent<Renderer>();
  fill.size = {width, 0.12f};
  fill.color = {0.9f, 0.15f, 0.15f, 0};
  fill.sortingOrder = 41;
  auto& slider = bar.AddComponent<SliderHealthEnemy>();
  slider.background = &back;
  slider.sliderderHealth = &fill;
  slider.barWidth = width;
  return slider;
}

// What every creep body has: its layer, a trigger body that the mecha's attacks reach, a look,
// a skeleton, a hit flash, a sound, its hit points and its health bar.
template <typename Kind>
Kind& BuildCreep(GameObject& root, int kind, Vector2 bodySize, Color color, const char* skeletonName) {
  GameObject& creep = Child(root, "Creep", {});
  creep.SetLayer(Layers::kEnemy);
  auto& body = creep.AddComponent<BoxCollider2D>();
  body.SetSize(bodySize);
  body.SetTrigger(true);
  auto& look = creep.AddComponent<Renderer>();
  look.size = bodySize;
  look.color = color;
  look.sortingOrder = 8;
  creep.AddComponent<SkeletonAnimation>().skeletonName = skeletonName;
  creep.AddComponent<HurtFlashEffect>().flashColor = kFlashColor;
  creep.AddComponent<AudioSource>();
  auto& enemy = creep.AddComponent<Kind>();
  enemy.enemyType = kind;
  enemy.playerMask = LayerMask::Of(Layers::kPlayer);
  GameObject& points = Child(creep, "PosHitDame", {});
  Child(points, "Point0", {0, 0.15f});
  Child(points, "Point1", {-0.15f, -0.1f});
  Child(points, "Point2", {0.15f, -0.1f});
  enemy.posHitDame = &points;
  enemy.sliderHealthEnemy = &AddHealthBar(creep, bodySize.y / 2 + 0.3f, bodySize.x);
  return enemy;
}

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

void BuildTurretShot(GameObject& root) {
  root.SetTag(ObjTag::bulletEnemyLv1);
  auto& body = root.AddComponent<Rigidbody2D>();
  body.SetBodyType(RigidbodyType2D::Kinematic);
  auto& zone = root.AddComponent<BoxCollider2D>();
  zone.SetSize({0.3f, 0.15f});
  zone.SetTrigger(true);
  auto& look = root.AddComponent<Renderer>();
  look.size = {0.3f, 0.15f};
  look.color = {1, 0.35f, 0.2f, 1};
  look.sortingOrder = 25;
  auto& shot = root.AddComponent<GroundTurretBullet>();
  shot.rig = &body;
}

struct EffectLook {
  const std::string* tag;
  Color color;
  float size;
  float seconds;
};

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
  auto& effect = root.AddComponent<EffectBullet>();
  effect.skeleton = &skeleton;
  effect.time = look.seconds;
}

const std::vector<EffectLook>& Effects() {
  static const std::vector<EffectLook> looks{
      {&ObjTag::testEffect, {1, 0.6f, 0.2f, 0.8f}, 1.6f, 0.6f},
      {&ObjTag::effectBulletVuzur, {0.5f, 0.8f, 1, 0.9f}, 0.5f, 0.3f},
      {&ObjTag::effectBulletVod, {0.5f, 1, 0.5f, 0.9f}, 0.5f, 0.3f},
      {&ObjTag::effectBulletStryker, {1, 0.6f, 0.3f, 0.9f}, 0.6f, 0.3f},
      {&ObjTag::effectBulletGladian, {1, 0.9f, 0.4f, 0.9f}, 0.6f, 0.3f},
      {&ObjTag::effectBulletTuret1, {1, 0.4f, 0.3f, 0.9f}, 0.4f, 0.3f},
      {&ObjTag::effectBulletTuret2, {1, 0.3f, 0.5f, 0.9f}, 0.4f, 0.3f},
  };
  return looks;
}

}  // namespace

const char* TemplateOfKind(int typeTile) {
  switch (static_cast<TypeTile>(typeTile)) {
    case TypeTile::GroundTurret1:
      return kGroundTurret1;
    default:
      return TrapTemplates::TemplateOfKind(typeTile);
  }
}

void RegisterAll(Engine& engine) {
  for (const EffectLook& look : Effects())
    engine.RegisterTemplate(*look.tag, [&look](GameObject& root) { BuildEffect(root, look); });
  engine.RegisterTemplate(kGroundTurret1, BuildGroundTurret1);
  engine.RegisterTemplate(ObjTag::bulletEnemyLv1, BuildTurretShot);
  TrapTemplates::RegisterAll(engine);
}

void AddPoolItems(ObjectPooling& pool) {
  for (const EffectLook& look : Effects()) pool.items.push_back({*look.tag, kPooledEffects, *look.tag, true});
  pool.items.push_back({ObjTag::bulletEnemyLv1, kPooledShots, ObjTag::bulletEnemyLv1, true});
}

}  // namespace game::CreepTemplates

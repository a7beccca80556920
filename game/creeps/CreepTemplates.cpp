#include "game/creeps/CreepTemplates.hpp"

#include <string>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/creeps/CreepTemplateParts.hpp"
#include "game/creeps/EffectBullet.hpp"
#include "game/creeps/GroundTurretBullet.hpp"
#include "game/creeps/GroundTurretEnemy.hpp"
#include "game/creeps/ThrowingCreepTemplates.hpp"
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
  root.AddComponent<GroundTurretBullet>().rig =
      &AddShotBody(root, ObjTag::bulletEnemyLv1, {0.3f, 0.15f}, {1, 0.35f, 0.2f, 1});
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
      {&ObjTag::anchormanExplosion, {1, 0.5f, 0.1f, 0.9f}, 1.0f, 0.5f},
      {&ObjTag::anchormanExplosion2, {1, 0.3f, 0.1f, 0.9f}, 1.2f, 0.5f},
  };
  return looks;
}

}  // namespace

const char* TemplateOfKind(int typeTile) {
  switch (static_cast<TypeTile>(typeTile)) {
    case TypeTile::GroundTurret1:
      return kGroundTurret1;
    case TypeTile::AnchorMan1:
    case TypeTile::AnchorMan2:
    case TypeTile::Araneae:
    case TypeTile::Catcher:
      return ThrowingCreepTemplates::TemplateOfKind(typeTile);
    default:
      return nullptr;
  }
}

void RegisterAll(Engine& engine) {
  for (const EffectLook& look : Effects())
    engine.RegisterTemplate(*look.tag, [&look](GameObject& root) { BuildEffect(root, look); });
  engine.RegisterTemplate(kGroundTurret1, BuildGroundTurret1);
  engine.RegisterTemplate(ObjTag::bulletEnemyLv1, BuildTurretShot);
  ThrowingCreepTemplates::RegisterAll(engine);
}

void AddPoolItems(ObjectPooling& pool) {
  for (const EffectLook& look : Effects()) pool.items.push_back({*look.tag, kPooledEffects, *look.tag, true});
  pool.items.push_back({ObjTag::bulletEnemyLv1, kPooledShots, ObjTag::bulletEnemyLv1, true});
  ThrowingCreepTemplates::AddPoolItems(pool);
}

}  // namespace game::CreepTemplates

/*
 * Builds the throwing creeps and their missiles from code, and ties the missiles to the object
 * pool. RegisterAll gives the engine a builder for each template name, and TemplateOfKind turns a
 * tile kind into such a name. AddPoolItems then lists the missiles under the same tags that
 * RegisterAll used as template names, and HidePooled puts them away by those tags. A new missile
 * therefore needs both a registered template and an entry in the tag table.
 */
#include "game/creeps/ThrowingCreepTemplates.hpp"

#include <string>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/tween/TweenPath.hpp"
#include "game/creeps/Anchorman1.hpp"
#include "game/creeps/AnchormanBullet2.hpp"
#include "game/creeps/Araneae.hpp"
#include "game/creeps/AraneaeBullet.hpp"
#include "game/creeps/ArrowCollison.hpp"
#include "game/creeps/Catcher.hpp"
#include "game/creeps/CreepTemplateParts.hpp"
#include "game/creeps/HitDameAraneae.hpp"
#include "game/data/TypeTile.hpp"
#include "game/frame/ObjTag.hpp"
#include "game/frame/ObjectPooling.hpp"

namespace game::ThrowingCreepTemplates {

namespace {

using CreepTemplates::BuildCreep;
using CreepTemplates::Child;

// This count applies to each missile tag, so the three tags together ask for 30 objects.
constexpr int kPooledShots = 10;
constexpr const char* kAnchorMan1 = "AnchorMan1";
constexpr const char* kAnchorMan2 = "AnchorMan2";
constexpr const char* kAraneae = "Araneae";
constexpr const char* kCatcher = "Catcher";
constexpr Vector2 kBodySize{0.9f, 0.9f};

// Both anchormen share one class; the kind, the colour and the bomb tag tell them apart. The tag
// has to be one that RegisterAll also registers as a bomb template.
void BuildAnchorman(GameObject& root, TypeTile kind, const std::string& bombTag, Color color) {
  auto& thrower = BuildCreep<Anchorman1>(root, static_cast<int>(kind), kBodySize, color, "creep_anchorman");
  GameObject& creep = thrower.gameObject();
  creep.GetComponent<Renderer>()->label = "A";
  thrower.posShot = &Child(creep, "PosShot", {0, 0.6f});
  thrower.skeletonAnimation = creep.GetComponent<SkeletonAnimation>();
  // The thrower knows its bomb only by this tag, so a different bomb needs no other class.
  thrower.stringBulletTag = bombTag;
  thrower.audioAttack = AudioClip::Named("anchorman_throw");
}

// A bomb falls under gravity; its collider only senses, so that it bursts where it meets.
template <typename Bomb>
void BuildBomb(GameObject& root, const std::string& tag, Color color) {
  root.SetTag(tag);
  auto& body = root.AddComponent<Rigidbody2D>();
  // The body must be dynamic, as a kinematic one would ignore gravity and hang in the air.
  body.SetBodyType(RigidbodyType2D::Dynamic);
  auto& zone = root.AddComponent<CircleCollider2D>();
  zone.SetRadius(0.2f);
  zone.SetTrigger(true);
  auto& look = root.AddComponent<Renderer>();
  look.size = {0.4f, 0.4f};
  look.color = color;
  look.sortingOrder = 25;
  // Bomb can be any component with a rig handle that accepts this body.
  root.AddComponent<Bomb>().rig = &body;
}

void BuildAraneae(GameObject& root) {
  auto& spider = BuildCreep<Araneae>(root, static_cast<int>(TypeTile::Araneae), kBodySize,
                                     {0.45f, 0.3f, 0.55f, 1}, "creep_araneae");
  GameObject& creep = spider.gameObject();
  creep.GetComponent<Renderer>()->label = "S";
  spider.posShot = &Child(creep, "PosShot", {0, -0.2f});
  spider.skeletonAnimation = creep.GetComponent<SkeletonAnimation>();
  spider.audioAttack = AudioClip::Named("araneae_spit");
  // The body roams to either side of its place and back.
  GameObject& target = Child(creep, "Target", {});
  auto& path = target.AddComponent<TweenPath>();
  // The points lead one unit left, two units right and one unit back, so the path ends where it
  // began.
  path.waypoints = {{-1, 0}, {1, 0}, {0, 0}};
  path.duration = 4;
  // The spider gets both the moving child and its path, since the path component sits on the child
  // and not on the spider.
  spider.target = &target;
  spider.dot = &path;
  // The legs above the body take hits too.
  GameObject& legs = Child(creep, "HurtBox", {0, 0.7f});
  // The box is centred at 0.7 and is 0.5 high, so it spans 0.45 to 0.95 and starts where the 0.9
  // high body ends.
  legs.SetLayer(Layers::kEnemy);
  auto& box = legs.AddComponent<BoxCollider2D>();
  box.SetSize({0.9f, 0.5f});
  box.SetTrigger(true);
  // Hits on this child reach the spider through this link.
  legs.AddComponent<HitDameAraneae>().araneae = &spider;
}

void BuildWeb(GameObject& root) {
  // The shared helper makes the body and sets the tag and look; what is left to add is the web's
  // own script and skeleton.
  Rigidbody2D& body =
      CreepTemplates::AddShotBody(root, ObjTag::bulletAraneae, {0.5f, 0.5f}, {0.9f, 0.9f, 0.95f, 0.8f});
  auto& skeleton = root.AddComponent<SkeletonAnimation>();
  skeleton.skeletonName = "araneae_web";
  auto& web = root.AddComponent<AraneaeBullet>();
  web.rig = &body;
  web.skeleton = &skeleton;
}

void BuildCatcher(GameObject& root) {
  auto& catcher = BuildCreep<Catcher>(root, static_cast<int>(TypeTile::Catcher), kBodySize,
                                      {0.3f, 0.55f, 0.4f, 1}, "creep_catcher");
  GameObject& creep = catcher.gameObject();
  creep.GetComponent<Renderer>()->label = "C";
  catcher.skeletonAnimation = creep.GetComponent<SkeletonAnimation>();
  catcher.skeletonAnimation->state().SetAnimation(0, catcher.run, true);
  catcher.audioAttack = AudioClip::Named("catcher_throw");
  catcher.audioCatcher_Hit = AudioClip::Named("catcher_hit");
  catcher.groundMask = LayerMask::Of(Layers::kGround);
  // The template faces left: the rays start at its front.
  catcher.rayOrigin = &Child(creep, "RayOrigin", {-0.5f, 0});
  // At x -0.45 the hook rests on the left edge of the 0.9 wide body.
  GameObject& hook = Child(creep, "Hook", {-0.45f, 0.1f});
  hook.SetLayer(Layers::kEnemy);
  // Kinematic, so gravity does not pull the hook off the creep.
  hook.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
  BoxCollider2D& zone = CreepTemplates::AddTriggerBox(hook, {0.4f, 0.3f}, {0.8f, 0.8f, 0.3f, 1}, 9);
  // The hook starts with its collider off, so a resting hook touches nothing. The catcher receives
  // the collider below and can switch it.
  zone.SetEnabled(false);
  hook.AddComponent<ArrowCollison>().catcher = &catcher;
  catcher.target = &hook;
  catcher.colliderArrow = &zone;
}

}  // namespace

// Values outside the four kinds, including numbers that match no TypeTile, fall to the default and
// give null, so a caller has to test the result.
const char* TemplateOfKind(int typeTile) {
  switch (static_cast<TypeTile>(typeTile)) {
    case TypeTile::AnchorMan1:
      return kAnchorMan1;
    case TypeTile::AnchorMan2:
      return kAnchorMan2;
    case TypeTile::Araneae:
      return kAraneae;
    case TypeTile::Catcher:
      return kCatcher;
    default:
      return nullptr;
  }
}

void RegisterAll(Engine& engine) {
  engine.RegisterTemplate(kAnchorMan1, [](GameObject& root) {
    BuildAnchorman(root, TypeTile::AnchorMan1, ObjTag::bulletAnchorman1, {0.55f, 0.45f, 0.3f, 1});
  });
  engine.RegisterTemplate(kAnchorMan2, [](GameObject& root) {
    BuildAnchorman(root, TypeTile::AnchorMan2, ObjTag::bulletAnchorman2, {0.65f, 0.35f, 0.2f, 1});
  });
  // Missile templates are registered under their tag, because the pool items name the template by
  // that same string.
  engine.RegisterTemplate(ObjTag::bulletAnchorman1, [](GameObject& root) {
    BuildBomb<AnchormanBullet>(root, ObjTag::bulletAnchorman1, {0.2f, 0.2f, 0.2f, 1});
  });
  engine.RegisterTemplate(ObjTag::bulletAnchorman2, [](GameObject& root) {
    BuildBomb<AnchormanBullet2>(root, ObjTag::bulletAnchorman2, {0.4f, 0.1f, 0.1f, 1});
  });
  engine.RegisterTemplate(kAraneae, BuildAraneae);
  engine.RegisterTemplate(ObjTag::bulletAraneae, BuildWeb);
  engine.RegisterTemplate(kCatcher, BuildCatcher);
}

namespace {
// The table holds addresses, so the strings are not copied or read until one of the two functions
// below runs.
const std::string* const kPooledTags[] = {&ObjTag::bulletAnchorman1, &ObjTag::bulletAnchorman2,
                                          &ObjTag::bulletAraneae};
}

void AddPoolItems(ObjectPooling& pool) {
  // The tag is passed twice: the pool item uses one string both as its tag and as its template
  // name.
  for (const std::string* tag : kPooledTags) pool.items.push_back({*tag, kPooledShots, *tag, true});
}

void HidePooled(ObjectPooling& pool) {
  for (const std::string* tag : kPooledTags) pool.DeactiveTag(*tag);
}

}  // namespace game::ThrowingCreepTemplates

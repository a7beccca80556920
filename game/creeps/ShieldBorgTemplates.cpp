// Templates of the shield borgs and their electric ball.
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/creeps/CreepTemplateParts.hpp"
#include "game/creeps/Shield1Collison.hpp"
#include "game/creeps/ShieldBorg3.hpp"
#include "game/creeps/ShieldBorgBox.hpp"
#include "game/creeps/ShieldBorgBullet.hpp"
#include "game/data/TypeTile.hpp"
#include "game/frame/ObjTag.hpp"

namespace game::CreepTemplates {

namespace {

// The skeleton is common to all three borgs; they differ in class, kind, colour and label.
constexpr const char* kSkeleton = "creep_shield_borg";
constexpr Vector2 kBody{0.9f, 1.0f};
constexpr Vector2 kShieldSize{0.3f, 1.0f};
constexpr Vector2 kTouchBoxSize{0.8f, 0.2f};

// The body, its shield (where the mecha's shots stop) and the spiked top that pushes a mecha off.
template <typename Kind>
Kind& BuildBorg(GameObject& root, TypeTile kind, Color color, const char* label) {
  // Kind has to be ShieldBorg1 or a class derived from it, because the lines below fill that
  // family's members, such as shieldOffset and shield.
  auto& borg = BuildCreep<Kind>(root, static_cast<int>(kind), kBody, color, kSkeleton);
  GameObject& creep = borg.gameObject();
  creep.GetComponent<Renderer>()->label = label;
  borg.skeletonAnimation = creep.GetComponent<SkeletonAnimation>();
  borg.rotateAudio = AudioClip::Named("borg_rotate");
  borg.posShot = &Child(creep, "PosShot", {0, 0.1f});
  // The shield is a child of the creep, placed by the borg's own shieldOffset, so the class and
  // the template agree on where it starts.
  BoxCollider2D& shield = AddTrigger(creep, "Shield", {borg.shieldOffset, 0}, kShieldSize, Layers::kShieldBorgBox);
  auto& look = shield.gameObject().AddComponent<Renderer>();
  look.size = kShieldSize;
  look.color = {0.6f, 0.85f, 1, 0.9f};
  look.sortingOrder = 9;
  // The link back to the borg lets the shield's collider script reach its owner.
  shield.gameObject().AddComponent<Shield1Collison>().shiled = &borg;
  borg.shield = &shield.gameObject();
  // The centre lies at 0.5 + 0.1 = 0.6, so the box's lower edge is at 0.5, exactly on top of the
  // body.
  BoxCollider2D& top = AddTrigger(creep, "TouchBox", {0, kBody.y / 2 + kTouchBoxSize.y / 2}, kTouchBoxSize,
                                  Layers::kShieldBorgBox);
  // This box gets no link to the borg: it takes its mecha from the spawn event and its damage is
  // fixed.
  top.gameObject().AddComponent<ShieldBorgBox>();
  return borg;
}

void BuildShieldBorg1(GameObject& root) {
  BuildBorg<ShieldBorg1>(root, TypeTile::ShieldBorg1, {0.35f, 0.45f, 0.7f, 1}, "S1");
}

void BuildShieldBorg2(GameObject& root) {
  BuildBorg<ShieldBorg2>(root, TypeTile::ShiledBorg2, {0.3f, 0.4f, 0.8f, 1}, "S2");
}

void BuildShieldBorg3(GameObject& root) {
  auto& borg = BuildBorg<ShieldBorg3>(root, TypeTile::ShiledBorg3, {0.25f, 0.35f, 0.9f, 1}, "S3");
  borg.shootAudio = AudioClip::Named("borg_shot");
}

void BuildElectricBall(GameObject& root) {
  // The tag is also the template's name and the key by which Fire asks the pool, so the three must
  // stay the same.
  root.SetTag(ObjTag::electricBullet);
  auto& body = root.AddComponent<Rigidbody2D>();
  // A kinematic body is not pulled by gravity, so the ball keeps the level velocity it was fired
  // with.
  body.SetBodyType(RigidbodyType2D::Kinematic);
  auto& zone = root.AddComponent<CircleCollider2D>();
  zone.SetRadius(0.2f);
  // A trigger reports contacts without pushing anything, and the ball's script works from those
  // reports.
  zone.SetTrigger(true);
  auto& look = root.AddComponent<Renderer>();
  look.size = {0.4f, 0.4f};
  look.color = {0.5f, 0.9f, 1, 1};
  look.sortingOrder = 25;
  root.AddComponent<SkeletonAnimation>().skeletonName = "electric_ball";
  auto& ball = root.AddComponent<ShieldBorgBullet>();
  // Only the body is handed over. Awake looks for the skeleton on this same object, so the
  // SkeletonAnimation has to stay on the root.
  ball.rig = &body;
}

}  // namespace

void RegisterShieldBorgs(Engine& engine) {
  engine.RegisterTemplate(kShieldBorg1, BuildShieldBorg1);
  engine.RegisterTemplate(kShieldBorg2, BuildShieldBorg2);
  engine.RegisterTemplate(kShieldBorg3, BuildShieldBorg3);
  engine.RegisterTemplate(ObjTag::electricBullet, BuildElectricBall);
}

}  // namespace game::CreepTemplates

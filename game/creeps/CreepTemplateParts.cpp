/*
 * Assembles creeps and shots from child objects and components. BuildCreep calls AddCreepBody
 * first, then adds the kind's component, then lets FinishCreep fill in its fields and hang the hit
 * points and health bar on it. These parts are laid out around the body's centre; StandOnFloor
 * afterwards moves them so that the creep's position becomes its feet.
 */
#include "game/creeps/CreepTemplateParts.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CharacterMover2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/battle/mechas/HurtFlashEffect.hpp"
#include "game/creeps/Enemy.hpp"
#include "game/creeps/SliderHealthEnemy.hpp"

namespace game::CreepTemplates {

GameObject& Child(GameObject& parent, const char* name, Vector2 at) {
  GameObject& child = parent.engine().CreateGameObject(name, &parent.transform());
  child.transform().SetLocalPosition(at);
  return child;
}

SliderHealthEnemy& AddHealthBar(GameObject& creep, float height, float width) {
  GameObject& bar = Child(creep, "HealthBar", {0, height});
  auto& back = bar.AddComponent<Renderer>();
  back.size = {width, 0.12f};
  // Both colours start with alpha 0, which keeps the bar unseen at first. Order 41 draws the fill
  // over the back at 40.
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

BoxCollider2D& AddTrigger(GameObject& creep, const char* name, Vector2 at, Vector2 size, int layer) {
  // A child of its own lets the zone have another layer than the body.
  GameObject& object = Child(creep, name, at);
  object.SetLayer(layer);
  auto& zone = object.AddComponent<BoxCollider2D>();
  zone.SetSize(size);
  zone.SetTrigger(true);
  return zone;
}

CharacterMover2D& AddGroundMover(GameObject& creep) {
  auto& mover = creep.AddComponent<CharacterMover2D>();
  // With the ground as its whole mask, the mover is not stopped by the mecha or by other creeps.
  mover.collisionMask = LayerMask::Of(Layers::kGround);
  return mover;
}

void StandOnFloor(GameObject& creep, Vector2 bodySize) {
  // For a body 2 high, half is 1: the box then reaches from the feet at 0 up to 2, and a health
  // bar at 1.3 moves to 2.3.
  const float half = bodySize.y / 2;
  creep.transform().SetLocalPosition({0, -0.5f});
  if (auto* body = creep.GetComponent<BoxCollider2D>()) body->SetOffset({0, half});
  if (auto* look = creep.GetComponent<Renderer>()) look->offset = {0, half};
  // Call this once, after the children are in place: a second call would raise them again, and a
  // child added later is not raised. Grandchildren move with their parents.
  for (Transform* child : creep.transform().children()) {
    const Vector2 at = child->localPosition();
    child->SetLocalPosition({at.x, at.y + half});
  }
}

BoxCollider2D& AddTriggerBox(GameObject& object, Vector2 size, Color color, int sortingOrder) {
  auto& zone = object.AddComponent<BoxCollider2D>();
  // Box and look share one size, so what is drawn is what is sensed.
  zone.SetSize(size);
  zone.SetTrigger(true);
  auto& look = object.AddComponent<Renderer>();
  look.size = size;
  look.color = color;
  look.sortingOrder = sortingOrder;
  return zone;
}

GameObject& AddCreepBody(GameObject& root, Vector2 bodySize, Color color, const char* skeletonName) {
  GameObject& creep = Child(root, "Creep", {});
  creep.SetLayer(Layers::kEnemy);
  AddTriggerBox(creep, bodySize, color, 8);
  // Atelerax and Catcher look for this component on their own object when they wake, so it belongs
  // here and not on a child.
  creep.AddComponent<SkeletonAnimation>().skeletonName = skeletonName;
  creep.AddComponent<HurtFlashEffect>().flashColor = kFlashColor;
  creep.AddComponent<AudioSource>();
  return creep;
}

void FinishCreep(Enemy& enemy, int kind, Vector2 bodySize) {
  GameObject& creep = enemy.gameObject();
  enemy.enemyType = kind;
  enemy.playerMask = LayerMask::Of(Layers::kPlayer);
  GameObject& points = Child(creep, "PosHitDame", {});
  Child(points, "Point0", {0, 0.15f});
  Child(points, "Point1", {-0.15f, -0.1f});
  Child(points, "Point2", {0.15f, -0.1f});
  enemy.posHitDame = &points;
  // The height is measured from the body's centre, which puts the bar 0.3 above its top edge, as
  // wide as the body.
  enemy.sliderHealthEnemy = &AddHealthBar(creep, bodySize.y / 2 + 0.3f, bodySize.x);
}

Rigidbody2D& AddShotBody(GameObject& root, const std::string& tag, Vector2 size, Color color) {
  root.SetTag(tag);
  auto& body = root.AddComponent<Rigidbody2D>();
  // A kinematic body is not moved by gravity or collisions, so the shot keeps the velocity it is
  // given.
  body.SetBodyType(RigidbodyType2D::Kinematic);
  // Order 25 draws shots over creep bodies at 8 and under health bars at 40.
  AddTriggerBox(root, size, color, 25);
  return body;
}

}  // namespace game::CreepTemplates

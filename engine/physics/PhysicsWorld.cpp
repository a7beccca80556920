#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorldImpl.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace {
constexpr Vector2 kDefaultGravity{0, -9.81f};
// Box2D's ray casts lose precision on very long segments; an endless ray stops here.
constexpr float kMaxRayLength = 10000.0f;

// "x,y" or "[x, y]" (a JSON array in settings.json reads back as its text).
Vector2 ReadGravity() {
  const std::string text = Settings::GetString("physics.gravity", "0,-9.81");
  std::string digits;
  for (char c : text)
    if (c != '[' && c != ']' && c != ' ') digits.push_back(c);
  const char* begin = digits.c_str();
  char* end = nullptr;
  const float x = std::strtof(begin, &end);
  if (end != begin && *end == ',') {
    const char* second = end + 1;
    const float y = std::strtof(second, &end);
    if (end != second && *end == '\0') return {x, y};
  }
  Log::Error("physics: physics.gravity is not \"x,y\": ", text, "; using 0,-9.81");
  return kDefaultGravity;
}

// Within rounding of the transform's sums of parent and local positions.
bool SamePlace(Vector2 a, Vector2 b) {
  const float tolerance = 1e-5f * std::max({1.0f, std::fabs(a.x), std::fabs(a.y)});
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

QueryFilter FilterFor(const PhysicsWorldImpl& impl, LayerMask mask) {
  return {mask, impl.queriesHitTriggers, nullptr};
}
}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<PhysicsWorldImpl>(ReadGravity())) {
  impl_->queriesHitTriggers = Settings::GetBool("physics.queriesHitTriggers", true);
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Current() {
  return Engine::HasCurrent() ? Engine::Current().GetSystem<PhysicsWorld>() : nullptr;
}

PhysicsWorld* PhysicsWorld::Of(const Behaviour& component) {
  PhysicsWorld* world = component.engine().GetSystem<PhysicsWorld>();
  if (!world)
    Log::Error("physics: '", component.gameObject().name(),
               "' has physics but the engine has no PhysicsWorld");
  return world;
}

Vector2 PhysicsWorld::gravity() const {
  return FromB2(impl_->world.GetGravity());
}

void PhysicsWorld::SetGravity(Vector2 gravity) {
  impl_->world.SetGravity(ToB2(gravity));
  impl_->WakeAll();
}

bool PhysicsWorld::queriesHitTriggers() const {
  return impl_->queriesHitTriggers;
}

void PhysicsWorld::SetQueriesHitTriggers(bool hit) {
  impl_->queriesHitTriggers = hit;
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= Layers::kCount || layerB < 0 || layerB >= Layers::kCount) {
    Log::Error("physics: no layer pair ", layerA, ", ", layerB);
    return;
  }
  auto& rowA = impl_->collides[layerA];
  auto& rowB = impl_->collides[layerB];
  if (ignore) {
    rowA &= ~(1u << layerB);
    rowB &= ~(1u << layerA);
  } else {
    rowA |= 1u << layerB;
    rowB |= 1u << layerA;
  }
  // Contacts already made are filtered again at the next step.
  for (ColliderBinding* binding : impl_->colliders)
    if (binding->layer == layerA || binding->layer == layerB)
      for (b2Fixture* fixture : binding->fixtures) fixture->Refilter();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= Layers::kCount || layerB < 0 || layerB >= Layers::kCount) return false;
  return (impl_->collides[layerA] >> layerB & 1u) == 0;
}

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask) {
  RaycastHit2D hit;
  Raycast(origin, direction, std::span<RaycastHit2D>(&hit, 1), distance, mask);
  return hit;
}

int PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results, float distance,
                          LayerMask mask) {
  impl_->Sync();
  return impl_->Raycast(origin, direction, std::min(distance, kMaxRayLength), FilterFor(*impl_, mask),
                        results);
}

int PhysicsWorld::OverlapCircle(Vector2 center, float radius, std::span<Collider2D*> results,
                                LayerMask mask) {
  impl_->Sync();
  b2CircleShape circle;
  circle.m_radius = std::max(radius, 0.0f);
  b2Transform xf(ToB2(center), b2Rot(0));
  return impl_->Overlap(circle, xf, FilterFor(*impl_, mask), results, false);
}

int PhysicsWorld::OverlapBox(Vector2 center, Vector2 size, float angle, std::span<Collider2D*> results,
                             LayerMask mask) {
  impl_->Sync();
  // Box2D needs a box with some area; a flat query box is as thin as Box2D allows.
  constexpr float kMinHalf = b2_linearSlop;
  b2PolygonShape box;
  box.SetAsBox(std::max(std::fabs(size.x) / 2, kMinHalf), std::max(std::fabs(size.y) / 2, kMinHalf));
  b2Transform xf(ToB2(center), b2Rot(angle * Mathf::Deg2Rad));
  return impl_->Overlap(box, xf, FilterFor(*impl_, mask), results, false);
}

int PhysicsWorld::OverlapPoint(Vector2 point, std::span<Collider2D*> results, LayerMask mask) {
  impl_->Sync();
  b2CircleShape probe;
  probe.m_radius = 0;
  b2Transform xf(ToB2(point), b2Rot(0));
  return impl_->Overlap(probe, xf, FilterFor(*impl_, mask), results, true);
}

void PhysicsWorld::SyncTransforms() {
  impl_->Sync();
}

void PhysicsWorld::FixedStep(float step) {
  impl_->Step(step);
}

void PhysicsWorld::EndOfFrame() {
  // Exits of colliders disabled or destroyed during the frame, while their memory still lives.
  impl_->Flush();
}

void PhysicsWorld::SceneUnloading() {
  // The old scene's objects are freed before the next report could reach anyone.
  impl_->Flush();
  impl_->unloading = true;
}

void PhysicsWorld::SceneLoaded(const std::string& /*name*/) {
  impl_->unloading = false;
}

// ---- the step ----

PhysicsWorldImpl::PhysicsWorldImpl(Vector2 gravity) : world(ToB2(gravity)) {
  world.SetContactFilter(this);
  world.SetContactListener(this);
  // Resting bodies sleep; what code moves, reshapes, shows or re-layers wakes what it comes to touch.
  world.SetAllowSleeping(true);
  collides.fill(0xFFFFFFFFu);
  touching.reserve(1024);
  current.reserve(1024);
  events.reserve(1024);
  changes.reserve(256);
  bodies.Reserve(512);
  colliders.Reserve(512);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
  // Normally every component has gone first; if not, they must not reach back into us.
  for (ColliderBinding* binding : colliders) binding->collider->binding_ = nullptr;
  for (BodyBinding* body : bodies)
    if (body->rigidbody) body->rigidbody->binding_ = nullptr;
}

void PhysicsWorldImpl::Step(float seconds) {
  Flush();
  Sync();
  for (BodyBinding* body : bodies) {
    if (!body->rigidbody || body->body->GetType() == b2_staticBody) continue;
    if (!body->body->IsAwake()) {
      // At rest, with no velocity: its frozen axes have nothing to hold.
      body->stepPosition = body->body->GetPosition();
      body->stepAngle = body->body->GetAngle();
      body->stepVelocity = {};
      continue;
    }
    b2Vec2 v = body->body->GetLinearVelocity();
    const std::uint32_t frozen = body->rigidbody->constraints();
    if (frozen & kFreezePositionX) v.x = 0;
    if (frozen & kFreezePositionY) v.y = 0;
    if (frozen & kFreezePosition) body->body->SetLinearVelocity(v);
    body->stepPosition = body->body->GetPosition();
    body->stepAngle = body->body->GetAngle();
    body->stepVelocity = FromB2(v);
  }
  changes.clear();
  stepping = true;
  world.Step(seconds, 8, 3);
  stepping = false;
  WriteBack();
  // Resting pairs change no contact: the last step's pairs and what began or ended make this
  // step's, without a walk over every Box2D contact; with no change at all, every pair stays.
  if (!rereadPairs && changes.empty()) {
    QueueStays();
  } else {
    if (rereadPairs || !UpdatePairs()) CollectPairs();
    DiffPairs();
  }
  rereadPairs = false;
  changes.clear();
  Flush();
}

void PhysicsWorldImpl::WriteBack() {
  for (BodyBinding* body : bodies) {
    if (!body->rigidbody || body->body->GetType() == b2_staticBody || !body->body->IsAwake()) continue;
    b2Body& b = *body->body;
    b2Vec2 p = b.GetPosition();
    const std::uint32_t frozen = body->rigidbody->constraints();
    if (frozen & kFreezePosition) {
      b2Vec2 v = b.GetLinearVelocity();
      if (frozen & kFreezePositionX) p.x = body->stepPosition.x, v.x = 0;
      if (frozen & kFreezePositionY) p.y = body->stepPosition.y, v.y = 0;
      b.SetTransform(p, b.GetAngle());
      b.SetLinearVelocity(v);
    }
    Transform& t = *body->transform;
    if (t.parent()) {
      // A child's step is a move from wherever its parent puts it: the parent may be moving too.
      const Vector2 moved = FromB2(p - body->stepPosition);
      const float turned = (b.GetAngle() - body->stepAngle) * Mathf::Rad2Deg;
      if (moved.x != 0 || moved.y != 0) t.SetPosition(t.position() + moved);
      if (turned != 0) t.SetRotation(t.rotation() + turned);
      // Unless the parent has moved, body and transform agree (a body at rest may still sleep);
      // else the pass below puts the body where its transform now is.
      if (SamePlace(t.position(), FromB2(p))) body->version = t.version();
      continue;
    }
    const Vector2 now = t.position();
    if (now.x != p.x || now.y != p.y) t.SetPosition(FromB2(p));
    const float degrees = b.GetAngle() * Mathf::Rad2Deg;
    if (std::fabs(t.rotation() - degrees) > 1e-4f) t.SetRotation(degrees);
    body->version = t.version();
  }
  // Bodies on children of what moved go with them, at once, so the next contacts are where the
  // parent has put them.
  for (BodyBinding* body : bodies)
    if (body->rigidbody && body->transform->parent()) Follow(*body);
}

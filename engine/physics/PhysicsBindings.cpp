// How colliders and bodies become Box2D fixtures and bodies, and how those follow the
// transforms and shapes that code changes.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/PhysicsWorldImpl.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace {
constexpr float kFriction = 0.4f;
constexpr float kDensity = 1.0f;
// A shape that has shrunk to nothing (a scale tweened up from zero) becomes a box this small.
constexpr float kTinyHalfExtent = 0.005f;

bool Close(float a, float b) {
  return std::fabs(a - b) <= 1e-5f * std::max(1.0f, std::max(std::fabs(a), std::fabs(b)));
}
bool Close(Vector2 a, Vector2 b) {
  return Close(a.x, b.x) && Close(a.y, b.y);
}

b2BodyType TypeFor(RigidbodyType2D type) {
  return type == RigidbodyType2D::Static ? b2_staticBody : b2_dynamicBody;
}

// The part's points in the body's frame.
void Place(ShapePart& part, Vector2 position, float degrees) {
  for (int i = 0; i < part.count; ++i) part.points[i] = position + Mathf::Rotate(part.points[i], degrees);
}

// Box2D gives up on polygons with points closer than this or no area; catch them first.
void SetPolygon(b2PolygonShape& shape, const ShapePart& part) {
  constexpr float kWeld = 0.5f * b2_linearSlop;
  std::array<b2Vec2, b2_maxPolygonVertices> unique;
  int count = 0;
  b2Vec2 sum(0, 0);
  for (int i = 0; i < part.count && i < b2_maxPolygonVertices; ++i) {
    const b2Vec2 p = ToB2(part.points[i]);
    sum += p;
    bool duplicate = false;
    for (int j = 0; j < count; ++j)
      if (b2DistanceSquared(p, unique[j]) < kWeld * kWeld) duplicate = true;
    if (!duplicate) unique[count++] = p;
  }
  float widest = 0;
  for (int i = 1; i < count; ++i)
    for (int j = i + 1; j < count; ++j)
      widest = std::max(widest, std::fabs(b2Cross(unique[i] - unique[0], unique[j] - unique[0])));
  if (count >= 3 && widest > 1e-5f) {
    shape.Set(unique.data(), count);
    return;
  }
  const b2Vec2 center = part.count > 0 ? (1.0f / static_cast<float>(part.count)) * sum : b2Vec2(0, 0);
  shape.SetAsBox(kTinyHalfExtent, kTinyHalfExtent, center, 0);
}

b2Shape::Type ShapeTypeFor(ShapePart::Kind kind) {
  switch (kind) {
    case ShapePart::Kind::Circle:
      return b2Shape::e_circle;
    case ShapePart::Kind::Segment:
      return b2Shape::e_edge;
    case ShapePart::Kind::Polygon:
      break;
  }
  return b2Shape::e_polygon;
}

// Writes the part into a shape of the matching type.
void Shape(b2Shape& shape, const ShapePart& part) {
  switch (part.kind) {
    case ShapePart::Kind::Polygon:
      SetPolygon(static_cast<b2PolygonShape&>(shape), part);
      break;
    case ShapePart::Kind::Circle: {
      auto& circle = static_cast<b2CircleShape&>(shape);
      circle.m_p = ToB2(part.points[0]);
      circle.m_radius = std::max(part.radius, 0.0f);
      break;
    }
    case ShapePart::Kind::Segment:
      static_cast<b2EdgeShape&>(shape).SetTwoSided(ToB2(part.points[0]), ToB2(part.points[1]));
      break;
  }
}
}  // namespace

// ---- bindings ----

BodyBinding& PhysicsWorldImpl::AcquireBody() {
  return bodies.Take();
}

void PhysicsWorldImpl::ReleaseBody(BodyBinding& body) {
  if (body.body) world.DestroyBody(body.body);
  body.body = nullptr;
  bodies.Give(body);
}

ColliderBinding& PhysicsWorldImpl::AcquireCollider() {
  ColliderBinding& binding = colliders.Take();
  binding.id = nextId_++;
  return binding;
}

void PhysicsWorldImpl::ReleaseCollider(ColliderBinding& binding) {
  binding.collider = nullptr;
  colliders.Give(binding);
}

// ---- colliders ----

void PhysicsWorldImpl::AddCollider(Collider2D& collider) {
  if (collider.binding_) return;
  ColliderBinding& binding = AcquireCollider();
  binding.collider = &collider;
  collider.binding_ = &binding;
  Attach(binding);
}

void PhysicsWorldImpl::RemoveCollider(Collider2D& collider, bool report) {
  ColliderBinding* binding = collider.binding_;
  if (!binding) return;
  RemovePairsOf(*binding, report && !unloading);
  Detach(*binding);
  collider.binding_ = nullptr;
  ReleaseCollider(*binding);
}

Rigidbody2D* PhysicsWorldImpl::NearestBody(Collider2D& collider) const {
  for (Transform* t = &collider.transform(); t; t = t->parent()) {
    auto* rigidbody = t->gameObject().GetComponent<Rigidbody2D>();
    if (rigidbody && rigidbody->binding_ && &rigidbody->world_->impl() == this) return rigidbody;
  }
  return nullptr;
}

void PhysicsWorldImpl::Attach(ColliderBinding& binding) {
  Collider2D& collider = *binding.collider;
  if (Rigidbody2D* rigidbody = NearestBody(collider)) {
    binding.body = rigidbody->binding_;
    binding.ownsBody = false;
  } else {
    BodyBinding& body = AcquireBody();
    Transform& t = collider.transform();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(t.position());
    def.angle = t.rotation() * Mathf::Deg2Rad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&body);
    body.body = world.CreateBody(&def);
    body.transform = &t;
    body.version = t.version();
    binding.body = &body;
    binding.ownsBody = true;
  }
  binding.built = false;
  binding.layer = collider.gameObject().layer();
  binding.trigger = collider.isTrigger();
  binding.listenersEpoch = 0;  // its body, and so who hears it, may be another
  Build(binding);
}

void PhysicsWorldImpl::Detach(ColliderBinding& binding) {
  if (!binding.body) return;
  for (b2Fixture* fixture : binding.fixtures) binding.body->body->DestroyFixture(fixture);
  binding.fixtures.clear();
  if (binding.ownsBody) ReleaseBody(*binding.body);
  binding.body = nullptr;
  binding.ownsBody = false;
  binding.built = false;
}

void PhysicsWorldImpl::Refresh(ColliderBinding& binding) {
  if (!binding.body) return;
  Collider2D& collider = *binding.collider;
  const int layer = collider.gameObject().layer();
  if (layer != binding.layer) {
    binding.layer = layer;
    for (b2Fixture* fixture : binding.fixtures) fixture->Refilter();
    Wake(*binding.body->body);
  }
  if (collider.isTrigger() != binding.trigger) {
    binding.trigger = collider.isTrigger();
    for (b2Fixture* fixture : binding.fixtures) fixture->SetSensor(binding.trigger);
    rereadPairs = true;  // its pairs may turn kind while touching on, which Box2D reports nowhere
    Wake(*binding.body->body);
  }
  const unsigned version = collider.transform().version();
  if (binding.built && version == binding.version && binding.shapeVersion == collider.shapeVersion_) return;
  if (binding.ownsBody) Follow(*binding.body);
  // Re-parenting also changes the version: the collider may now belong to another body. One on
  // the body's own object (a moving creep, a shot) still does, with no search up the tree.
  const Rigidbody2D* owner = binding.body->rigidbody;
  const bool onOwnBody = owner && &owner->gameObject() == &collider.gameObject();
  if (!onOwnBody && NearestBody(collider) != owner) {
    Detach(binding);
    Attach(binding);
    return;
  }
  Build(binding);
}

void PhysicsWorldImpl::Build(ColliderBinding& binding) {
  Collider2D& collider = *binding.collider;
  Transform& t = collider.transform();
  const Transform& bodyTransform = *binding.body->transform;
  const Vector2 scale = t.lossyScale();
  Vector2 position;
  float rotation = 0;
  if (&t != &bodyTransform) {
    const float bodyRotation = bodyTransform.rotation();
    position = Mathf::Rotate(t.position() - bodyTransform.position(), -bodyRotation);
    rotation = t.rotation() - bodyRotation;
  }
  binding.version = t.version();
  // A moving body touches its colliders' transforms every step; most of the time nothing
  // about the shape has changed.
  if (binding.built && binding.shapeVersion == collider.shapeVersion_ && Close(scale, binding.scale) &&
      Close(position, binding.relativePosition) && Close(rotation, binding.relativeRotation))
    return;
  binding.shapeVersion = collider.shapeVersion_;
  binding.scale = scale;
  binding.relativePosition = position;
  binding.relativeRotation = rotation;

  b2Body& body = *binding.body->body;
  const int count = std::max(collider.PartCount(scale), 0);
  bool inPlace = binding.built && binding.fixtures.size() == static_cast<std::size_t>(count);
  for (int i = 0; inPlace && i < count; ++i)
    inPlace = binding.fixtures[i]->GetType() == ShapeTypeFor(collider.Part(i, scale).kind);

  if (inPlace) {
    // Same shape kinds: change them where they are, so contacts and their pairs carry on.
    for (int i = 0; i < count; ++i) {
      ShapePart part = collider.Part(i, scale);
      Place(part, position, rotation);
      Shape(*binding.fixtures[i]->GetShape(), part);
    }
    if (body.GetType() == b2_dynamicBody) body.ResetMassData();
    // Refreshes the fixtures' boxes in the broad phase.
    body.SetTransform(body.GetPosition(), body.GetAngle());
  } else {
    for (b2Fixture* fixture : binding.fixtures) body.DestroyFixture(fixture);
    binding.fixtures.clear();
    for (int i = 0; i < count; ++i) {
      ShapePart part = collider.Part(i, scale);
      Place(part, position, rotation);
      b2PolygonShape polygon;
      b2CircleShape circle;
      b2EdgeShape edge;
      b2Shape* shape = part.kind == ShapePart::Kind::Circle    ? static_cast<b2Shape*>(&circle)
                       : part.kind == ShapePart::Kind::Segment ? static_cast<b2Shape*>(&edge)
                                                               : static_cast<b2Shape*>(&polygon);
      Shape(*shape, part);
      b2FixtureDef def;
      def.shape = shape;
      def.density = kDensity;
      def.friction = kFriction;
      def.restitution = 0;
      def.isSensor = binding.trigger;
      def.userData.pointer = reinterpret_cast<uintptr_t>(&binding);
      binding.fixtures.push_back(body.CreateFixture(&def));
    }
  }
  binding.built = true;
  Wake(body);
}

void PhysicsWorldImpl::Follow(BodyBinding& body) {
  const unsigned version = body.transform->version();
  if (version == body.version) return;
  // Code moved it (or its parent): a teleport, velocity kept.
  body.body->SetTransform(ToB2(body.transform->position()), body.transform->rotation() * Mathf::Deg2Rad);
  body.version = version;
  Wake(*body.body);
}

void PhysicsWorldImpl::Wake(b2Body& body) {
  if (body.GetType() != b2_staticBody) {
    body.SetAwake(true);
    return;
  }
  // What it leaves and what it comes to overlap.
  for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
  for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext())
    for (int i = 0; i < fixture->GetShape()->GetChildCount(); ++i) world.QueryAABB(&waker_, fixture->GetAABB(i));
}

void PhysicsWorldImpl::WakeAll() {
  for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) body->SetAwake(true);
}

void PhysicsWorldImpl::Sync() {
  // Bodies first, so that colliders on children measure themselves against where they are.
  // A static collider's own body is seen to with its collider.
  for (BodyBinding* body : bodies)
    if (body->rigidbody) Follow(*body);
  for (std::size_t i = 0; i < colliders.size(); ++i) Refresh(*colliders[i]);
}

// ---- bodies ----

void PhysicsWorldImpl::AddBody(Rigidbody2D& rigidbody) {
  if (rigidbody.binding_) return;
  BodyBinding& body = AcquireBody();
  Transform& t = rigidbody.transform();
  b2BodyDef def;
  def.type = TypeFor(rigidbody.bodyType_);
  def.position = ToB2(t.position());
  def.angle = t.rotation() * Mathf::Deg2Rad;
  def.linearVelocity = ToB2(rigidbody.velocity_);
  def.fixedRotation = (rigidbody.constraints_ & kFreezeRotation) != 0;
  def.angularVelocity = def.fixedRotation ? 0 : rigidbody.angularVelocity_ * Mathf::Deg2Rad;
  def.gravityScale = rigidbody.isKinematic() ? 0 : rigidbody.gravityScale_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&body);
  body.body = world.CreateBody(&def);
  body.rigidbody = &rigidbody;
  body.transform = &t;
  body.version = t.version();
  body.kinematic = rigidbody.isKinematic();
  rigidbody.binding_ = &body;
  // Colliders below that now have this as their nearest body move over to it.
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    ColliderBinding& binding = *colliders[i];
    if (binding.body == &body || !binding.collider->transform().IsChildOf(t)) continue;
    if (NearestBody(*binding.collider) != &rigidbody) continue;
    Detach(binding);
    Attach(binding);
  }
}

void PhysicsWorldImpl::RemoveBody(Rigidbody2D& rigidbody) {
  BodyBinding* body = rigidbody.binding_;
  if (!body) return;
  rigidbody.velocity_ = FromB2(body->body->GetLinearVelocity());
  rigidbody.angularVelocity_ = body->body->GetAngularVelocity() * Mathf::Rad2Deg;
  rigidbody.binding_ = nullptr;
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    ColliderBinding& binding = *colliders[i];
    if (binding.body != body) continue;
    Detach(binding);
    // A collider on an object going away follows in a moment; the others stay, on the next
    // body up or static.
    const GameObject& object = binding.collider->gameObject();
    if (!object.destroyed() && object.activeInHierarchy()) Attach(binding);
  }
  ReleaseBody(*body);
}

void PhysicsWorldImpl::ApplyBodyType(Rigidbody2D& rigidbody) {
  BodyBinding* body = rigidbody.binding_;
  if (!body) return;
  body->kinematic = rigidbody.isKinematic();
  body->body->SetType(TypeFor(rigidbody.bodyType_));
  body->body->SetGravityScale(body->kinematic ? 0 : rigidbody.gravityScale_);
  body->body->SetAwake(true);
}

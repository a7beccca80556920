// Contact reports: the touching pairs after each step against those before it.
#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorldImpl.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace {
std::uint64_t KeyOf(std::uint32_t a, std::uint32_t b) {
  return static_cast<std::uint64_t>(a) << 32 | b;
}

// Every behaviour of an active object hears its contacts, enabled or not, so that one can
// switch itself on in response.
template <typename F>
void Notify(GameObject& object, F&& call) {
  if (!object.IsAlive() || object.destroyed() || !object.activeInHierarchy()) return;
  const auto& components = object.components();
  for (std::size_t i = 0; i < components.size(); ++i)
    if (auto* behaviour = dynamic_cast<Behaviour*>(components[i].get())) call(*behaviour);
}

// The collider's object, and its body's object when that is another one.
template <typename F>
void NotifySide(Collider2D& collider, Rigidbody2D* body, F&& call) {
  GameObject& object = collider.gameObject();
  Notify(object, call);
  if (body && &body->gameObject() != &object) Notify(body->gameObject(), call);
}

void Report(Behaviour& behaviour, ContactPhase phase, Collider2D& other) {
  switch (phase) {
    case ContactPhase::Enter:
      behaviour.OnTriggerEnter2D(other);
      break;
    case ContactPhase::Stay:
      behaviour.OnTriggerStay2D(other);
      break;
    case ContactPhase::Exit:
      behaviour.OnTriggerExit2D(other);
      break;
  }
}

void Report(Behaviour& behaviour, ContactPhase phase, const Collision2D& collision) {
  switch (phase) {
    case ContactPhase::Enter:
      behaviour.OnCollisionEnter2D(collision);
      break;
    case ContactPhase::Stay:
      behaviour.OnCollisionStay2D(collision);
      break;
    case ContactPhase::Exit:
      behaviour.OnCollisionExit2D(collision);
      break;
  }
}

// own side: normalSign flips the stored a-to-b normals to point toward own.
Collision2D CollisionFor(const ContactEvent& event, bool sideA) {
  Collision2D collision;
  collision.collider = sideA ? event.b : event.a;
  collision.ownCollider = sideA ? event.a : event.b;
  collision.rigidbody = sideA ? event.bodyB : event.bodyA;
  collision.relativeVelocity = sideA ? event.velocityB - event.velocityA : event.velocityA - event.velocityB;
  collision.contactCount = event.pointCount;
  for (int i = 0; i < event.pointCount; ++i) {
    ContactPoint2D point = event.points[i];
    if (sideA) point.normal = -point.normal;
    collision.contacts[i] = point;
  }
  return collision;
}
}  // namespace

void PhysicsWorldImpl::CollectPairs() {
  current.clear();
  for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext()) {
    if (!contact->IsTouching()) continue;
    ColliderBinding* a = BindingOf(contact->GetFixtureA());
    ColliderBinding* b = BindingOf(contact->GetFixtureB());
    if (!a || !b || a == b) continue;
    const bool flip = a->id > b->id;
    ContactPair pair;
    pair.a = flip ? b : a;
    pair.b = flip ? a : b;
    pair.key = KeyOf(pair.a->id, pair.b->id);
    pair.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    if (!pair.trigger) {
      b2WorldManifold manifold;
      contact->GetWorldManifold(&manifold);
      const b2Vec2 normal = flip ? -manifold.normal : manifold.normal;
      pair.pointCount = std::min(contact->GetManifold()->pointCount, Collision2D::kMaxContacts);
      for (int i = 0; i < pair.pointCount; ++i)
        pair.points[i] = {FromB2(manifold.points[i]), FromB2(normal), manifold.separations[i]};
    }
    current.push_back(pair);
  }
  std::sort(current.begin(), current.end(),
            [](const ContactPair& x, const ContactPair& y) { return x.key < y.key; });
  // Colliders of several parts touch through several Box2D contacts: one pair each.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < current.size(); ++i) {
    if (kept > 0 && current[kept - 1].key == current[i].key) {
      ContactPair& into = current[kept - 1];
      into.trigger = into.trigger || current[i].trigger;
      for (int k = 0; k < current[i].pointCount && into.pointCount < Collision2D::kMaxContacts; ++k)
        into.points[into.pointCount++] = current[i].points[k];
      continue;
    }
    if (kept != i) current[kept] = current[i];
    ++kept;
  }
  current.resize(kept);
}

void PhysicsWorldImpl::DiffPairs() {
  std::size_t i = 0, j = 0;
  while (i < touching.size() || j < current.size()) {
    if (j == current.size() || (i < touching.size() && touching[i].key < current[j].key)) {
      Queue(ContactPhase::Exit, touching[i++]);
    } else if (i == touching.size() || current[j].key < touching[i].key) {
      Queue(ContactPhase::Enter, current[j++]);
    } else {
      if (touching[i].trigger != current[j].trigger) {
        // Turned from trigger to solid or back: a different kind of contact.
        Queue(ContactPhase::Exit, touching[i]);
        Queue(ContactPhase::Enter, current[j]);
      } else {
        Queue(ContactPhase::Stay, current[j]);
      }
      ++i;
      ++j;
    }
  }
  touching.swap(current);
}

void PhysicsWorldImpl::RemovePairsOf(const ColliderBinding& binding, bool report) {
  for (const ContactPair& pair : touching)
    if (report && (pair.a == &binding || pair.b == &binding)) Queue(ContactPhase::Exit, pair);
  std::erase_if(touching, [&](const ContactPair& pair) { return pair.a == &binding || pair.b == &binding; });
}

void PhysicsWorldImpl::Queue(ContactPhase phase, const ContactPair& pair) {
  ContactEvent event;
  event.phase = phase;
  event.trigger = pair.trigger;
  event.a = pair.a->collider;
  event.b = pair.b->collider;
  event.idA = pair.a->id;
  event.idB = pair.b->id;
  const BodyBinding* bodyA = pair.a->body;
  const BodyBinding* bodyB = pair.b->body;
  event.bodyA = bodyA ? bodyA->rigidbody : nullptr;
  event.bodyB = bodyB ? bodyB->rigidbody : nullptr;
  if (event.bodyA) event.velocityA = bodyA->stepVelocity;
  if (event.bodyB) event.velocityB = bodyB->stepVelocity;
  if (phase != ContactPhase::Exit) {
    event.pointCount = pair.pointCount;
    event.points = pair.points;
  }
  events.push_back(event);
}

void PhysicsWorldImpl::Flush() {
  if (delivering) return;
  delivering = true;
  // Handlers may add events (exits of colliders they disable); those are delivered too.
  for (std::size_t i = 0; i < events.size(); ++i) {
    const ContactEvent event = events[i];
    Deliver(event);
  }
  events.clear();
  delivering = false;
}

bool PhysicsWorldImpl::Live(const Collider2D* collider, std::uint32_t id) {
  const ColliderBinding* binding = collider->binding_;
  return binding && binding->id == id;
}

void PhysicsWorldImpl::Deliver(const ContactEvent& event) {
  // An enter or stay of a collider disabled since it was found is stale; its exit went out.
  if (event.phase != ContactPhase::Exit && (!Live(event.a, event.idA) || !Live(event.b, event.idB))) return;
  if (event.trigger) {
    NotifySide(*event.a, event.bodyA, [&](Behaviour& b) { Report(b, event.phase, *event.b); });
    NotifySide(*event.b, event.bodyB, [&](Behaviour& b) { Report(b, event.phase, *event.a); });
    return;
  }
  const Collision2D forA = CollisionFor(event, true);
  NotifySide(*event.a, event.bodyA, [&](Behaviour& b) { Report(b, event.phase, forA); });
  const Collision2D forB = CollisionFor(event, false);
  NotifySide(*event.b, event.bodyB, [&](Behaviour& b) { Report(b, event.phase, forB); });
}

bool PhysicsWorldImpl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  const ColliderBinding* x = BindingOf(a);
  const ColliderBinding* y = BindingOf(b);
  if (!x || !y) return false;
  const auto layerA = static_cast<std::size_t>(x->layer & 31);
  return (collides[layerA] >> (y->layer & 31) & 1u) != 0;
}

void PhysicsWorldImpl::PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) {
  // Kinematic bodies are Box2D dynamic bodies so that they meet static colliders; their
  // contacts report but never push.
  const auto* bodyA =
      reinterpret_cast<const BodyBinding*>(contact->GetFixtureA()->GetBody()->GetUserData().pointer);
  const auto* bodyB =
      reinterpret_cast<const BodyBinding*>(contact->GetFixtureB()->GetBody()->GetUserData().pointer);
  if ((bodyA && bodyA->kinematic) || (bodyB && bodyB->kinematic)) contact->SetEnabled(false);
}

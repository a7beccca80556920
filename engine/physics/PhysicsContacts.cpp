// Contact reports: the touching pairs after each step against those before it.
#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/ListenerRoster.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorldImpl.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace {
std::uint64_t KeyOf(std::uint32_t a, std::uint32_t b) {
  return static_cast<std::uint64_t>(a) << 32 | b;
}

Behaviour::ContactKind KindOf(bool trigger, ContactPhase phase) {
  switch (phase) {
    case ContactPhase::Enter:
      return trigger ? Behaviour::kTriggerEnter : Behaviour::kCollisionEnter;
    case ContactPhase::Stay:
      return trigger ? Behaviour::kTriggerStay : Behaviour::kCollisionStay;
    case ContactPhase::Exit:
      break;
  }
  return trigger ? Behaviour::kTriggerExit : Behaviour::kCollisionExit;
}

// Every behaviour of an active object that listens for the kind hears its contacts, enabled or
// not, so that one can switch itself on in response.
template <typename F>
void Notify(GameObject& object, Behaviour::ContactKind kind, F&& call) {
  if (!object.IsAlive() || object.destroyed() || !object.activeInHierarchy()) return;
  const auto& components = object.components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    Behaviour* behaviour = components[i]->asBehaviour();
    if (behaviour && behaviour->Hears(kind)) call(*behaviour);
  }
}

// The collider's object, and its body's object when that is another one.
template <typename F>
void NotifySide(Collider2D& collider, Rigidbody2D* body, Behaviour::ContactKind kind, F&& call) {
  GameObject& object = collider.gameObject();
  Notify(object, kind, call);
  if (body && &body->gameObject() != &object) Notify(body->gameObject(), kind, call);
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
    pair.contacts = 1;
    pair.sources[0] = contact;
    pair.sourceCount = 1;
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
      ++into.contacts;
      if (into.sourceCount < Collision2D::kMaxContacts) into.sources[into.sourceCount++] = current[i].sources[0];
      continue;
    }
    if (kept != i) current[kept] = current[i];
    ++kept;
  }
  current.resize(kept);
}

void PhysicsWorldImpl::BeginContact(b2Contact* contact) {
  if (!stepping) {
    rereadPairs = true;
    return;
  }
  changes.push_back({contact, BindingOf(contact->GetFixtureA()), BindingOf(contact->GetFixtureB()),
                     contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor(), true});
}

void PhysicsWorldImpl::EndContact(b2Contact* contact) {
  // Also called as a touching contact is destroyed: only its address is kept, never read again.
  if (!stepping) {
    rereadPairs = true;
    return;
  }
  changes.push_back({contact, BindingOf(contact->GetFixtureA()), BindingOf(contact->GetFixtureB()), false, false});
}

bool PhysicsWorldImpl::UpdatePairs() {
  current.assign(touching.begin(), touching.end());
  const auto byKey = [](const ContactPair& pair, std::uint64_t key) { return pair.key < key; };
  for (const ContactChange& change : changes) {
    ColliderBinding* a = change.a;
    ColliderBinding* b = change.b;
    if (!a || !b || a == b) continue;
    if (a->id > b->id) std::swap(a, b);
    const std::uint64_t key = KeyOf(a->id, b->id);
    auto at = std::lower_bound(current.begin(), current.end(), key, byKey);
    const bool found = at != current.end() && at->key == key;
    if (change.began) {
      if (!found) {
        ContactPair pair;
        pair.key = key;
        pair.a = a;
        pair.b = b;
        pair.trigger = change.sensor;
        current.insert(at, pair);
        at = std::lower_bound(current.begin(), current.end(), key, byKey);
      } else if (at->trigger != change.sensor) {
        return false;  // a solid and a trigger part between the same two: read them all
      }
      ++at->contacts;
      if (at->sourceCount < Collision2D::kMaxContacts) at->sources[at->sourceCount++] = change.contact;
      continue;
    }
    if (!found) continue;
    if (--at->contacts <= 0) {
      current.erase(at);
      continue;
    }
    // One of several contacts ended: which are left is for CollectPairs to say.
    return false;
  }
  return true;
}

namespace {
// The points of a pair's contacts (as many as a report holds), normals from a toward b.
int ReadPoints(const ContactPair& pair, std::array<ContactPoint2D, Collision2D::kMaxContacts>& points) {
  int count = 0;
  for (int s = 0; s < pair.sourceCount && count < Collision2D::kMaxContacts; ++s) {
    b2Contact* contact = pair.sources[s];
    // Each contact's own order: its fixture A may be either side of the pair.
    const bool flip = PhysicsWorldImpl::BindingOf(contact->GetFixtureA()) != pair.a;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    const b2Vec2 normal = flip ? -manifold.normal : manifold.normal;
    const int n = std::min(contact->GetManifold()->pointCount, Collision2D::kMaxContacts);
    for (int i = 0; i < n && count < Collision2D::kMaxContacts; ++i)
      points[count++] = {FromB2(manifold.points[i]), FromB2(normal), manifold.separations[i]};
  }
  return count;
}

// What the behaviours of an object listen for, as a mask of contact kinds.
std::uint8_t ListensFor(const GameObject& object) {
  constexpr Behaviour::ContactKind kKinds[] = {Behaviour::kTriggerEnter,   Behaviour::kTriggerStay,
                                               Behaviour::kTriggerExit,    Behaviour::kCollisionEnter,
                                               Behaviour::kCollisionStay,  Behaviour::kCollisionExit};
  std::uint8_t mask = 0;
  for (const auto& component : object.components())
    if (const Behaviour* behaviour = component->asBehaviour())
      for (Behaviour::ContactKind kind : kKinds)
        if (behaviour->Hears(kind)) mask |= kind;
  return mask;
}

// A first look, before any report is made: delivery checks the object again.
bool Reachable(const GameObject& object) { return !object.destroyed() && object.activeInHierarchy(); }

// The body's object when it is not the collider's own, else null.
const GameObject* BodyObjectOf(const ColliderBinding& side) {
  const Rigidbody2D* body = side.body ? side.body->rigidbody : nullptr;
  return body && &body->gameObject() != &side.collider->gameObject() ? &body->gameObject() : nullptr;
}
}  // namespace

std::uint8_t PhysicsWorldImpl::ListenMask(ColliderBinding& side) {
  if (side.listenersEpoch != listener_roster::Epoch()) {
    side.ownListens = ListensFor(side.collider->gameObject());
    const GameObject* bodyObject = BodyObjectOf(side);
    side.bodyListens = bodyObject ? ListensFor(*bodyObject) : 0;
    side.listenersEpoch = listener_roster::Epoch();
  }
  return side.ownListens | side.bodyListens;
}

bool PhysicsWorldImpl::SideHears(ColliderBinding& side, std::uint8_t kind) {
  // Most pairs are settled by the binding alone, with no look at the objects.
  ListenMask(side);
  if ((side.ownListens & kind) && Reachable(side.collider->gameObject())) return true;
  return (side.bodyListens & kind) && Reachable(*BodyObjectOf(side));
}

bool PhysicsWorldImpl::Heard(ContactPair& pair, ContactPhase phase) {
  const Behaviour::ContactKind kind = KindOf(pair.trigger, phase);
  if (phase == ContactPhase::Stay) {
    // A resting pair nobody listens to is passed over on what the pair itself remembers.
    if (pair.stayEpoch != listener_roster::Epoch()) {
      pair.stayListened = ListenMask(*pair.a) & kind || ListenMask(*pair.b) & kind;
      pair.stayEpoch = listener_roster::Epoch();
    }
    if (!pair.stayListened) return false;
  }
  return SideHears(*pair.a, kind) || SideHears(*pair.b, kind);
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
      } else if (Heard(current[j], ContactPhase::Stay)) {
        // Resting pairs are most of them, and few behaviours listen for their stay.
        Queue(ContactPhase::Stay, current[j]);
      }
      ++i;
      ++j;
    }
  }
  // The sources stay valid: a touching contact that Box2D destroys ends first, and its pair is
  // then updated (inside a step) or every contact read again (outside one).
  touching.swap(current);
}

void PhysicsWorldImpl::QueueStays() {
  for (ContactPair& pair : touching)
    if (Heard(pair, ContactPhase::Stay)) Queue(ContactPhase::Stay, pair);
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
  if (phase != ContactPhase::Exit && !pair.trigger) event.pointCount = ReadPoints(pair, event.points);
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
  const Behaviour::ContactKind kind = KindOf(event.trigger, event.phase);
  if (event.trigger) {
    NotifySide(*event.a, event.bodyA, kind, [&](Behaviour& b) { Report(b, event.phase, *event.b); });
    NotifySide(*event.b, event.bodyB, kind, [&](Behaviour& b) { Report(b, event.phase, *event.a); });
    return;
  }
  // Each side's view of the contact is made for its first listener: most resting pairs have a
  // listener on one side only (a crate on the floor).
  Collision2D collision;
  bool made = false;
  NotifySide(*event.a, event.bodyA, kind, [&](Behaviour& b) {
    if (!made) collision = CollisionFor(event, true), made = true;
    Report(b, event.phase, collision);
  });
  made = false;
  NotifySide(*event.b, event.bodyB, kind, [&](Behaviour& b) {
    if (!made) collision = CollisionFor(event, false), made = true;
    Report(b, event.phase, collision);
  });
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

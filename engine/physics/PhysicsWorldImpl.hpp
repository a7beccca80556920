#pragma once
// Inside of the physics world; included only by engine/physics/*.cpp, never by a public header.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/physics/Collision2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/RaycastHit2D.hpp"

class Collider2D;
class Rigidbody2D;
class Transform;
class GameObject;
struct ShapePart;

inline b2Vec2 ToB2(Vector2 v) {
  return {v.x, v.y};
}
inline Vector2 FromB2(b2Vec2 v) {
  return {v.x, v.y};
}

// A Box2D body and the transform whose pose it follows: a Rigidbody2D's, or a static
// collider's own.
struct BodyBinding {
  b2Body* body = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // null for a static collider's own body
  Transform* transform = nullptr;
  unsigned version = 0;  // of the transform when body and transform last agreed
  bool kinematic = false;
  Vector2 stepVelocity;  // as the last step began
  b2Vec2 stepPosition{0, 0};  // as the last step began
  float stepAngle = 0;
  std::size_t index = 0;  // in PhysicsWorldImpl::bodies

  void Clear() { *this = {}; }
};

// A collider's fixtures (one per shape part) on its body, and what they were built from.
struct ColliderBinding {
  Collider2D* collider = nullptr;
  BodyBinding* body = nullptr;  // null while detached (its object is going inactive)
  bool ownsBody = false;
  std::vector<b2Fixture*> fixtures;
  std::uint32_t id = 0;   // new for each enable, so a pair outlives no collider
  std::size_t index = 0;  // in PhysicsWorldImpl::colliders
  bool built = false;
  unsigned version = 0;  // of the collider's transform when last looked at
  unsigned shapeVersion = 0;
  Vector2 scale;
  Vector2 relativePosition;  // of the collider's transform in its body's frame
  float relativeRotation = 0;
  int layer = 0;
  bool trigger = false;
  // The contact kinds that behaviours of the collider's object and of its body's object listen
  // for, as of listener_roster::Epoch() listenersEpoch (0: not yet looked at).
  std::uint64_t listenersEpoch = 0;
  std::uint8_t ownListens = 0, bodyListens = 0;

  void Clear() {
    std::vector<b2Fixture*> kept;
    kept.swap(fixtures);  // keeps its capacity for the next collider
    *this = {};
    kept.clear();
    fixtures.swap(kept);
  }
};

// Bindings are kept for reuse, so showing and hiding pooled objects allocates nothing. The
// live ones are a list that knows each one's place, for a quick removal.
template <typename T>
class BindingPool {
 public:
  T& Take() {
    if (free_.empty()) {
      store_.push_back(std::make_unique<T>());
      free_.push_back(store_.back().get());
    }
    T& item = *free_.back();
    free_.pop_back();
    item.Clear();
    item.index = live_.size();
    live_.push_back(&item);
    return item;
  }
  void Give(T& item) {
    T* last = live_.back();
    live_[item.index] = last;
    last->index = item.index;
    live_.pop_back();
    free_.push_back(&item);
  }
  void Reserve(std::size_t count) { live_.reserve(count); }

  std::size_t size() const { return live_.size(); }
  T* operator[](std::size_t i) const { return live_[i]; }
  auto begin() const { return live_.begin(); }
  auto end() const { return live_.end(); }

 private:
  std::vector<T*> live_;
  std::vector<std::unique_ptr<T>> store_;
  std::vector<T*> free_;
};

// Two colliders touching after a step; a has the smaller id. Normals point from a toward b.
// The points are read from the Box2D contacts only for a report someone hears, in the step that
// found them (the contacts do not outlive it).
struct ContactPair {
  std::uint64_t key = 0;
  ColliderBinding* a = nullptr;
  ColliderBinding* b = nullptr;
  bool trigger = false;
  int contacts = 0;  // touching Box2D contacts between the two
  int sourceCount = 0;
  std::array<b2Contact*, Collision2D::kMaxContacts> sources{};
  // Whether anyone listens for the pair's stay, by the listener masks as of stayEpoch.
  std::uint64_t stayEpoch = 0;
  bool stayListened = false;
};

// A Box2D contact that began or ended touching inside the step, with what it joined.
struct ContactChange {
  b2Contact* contact = nullptr;
  ColliderBinding* a = nullptr;
  ColliderBinding* b = nullptr;
  bool sensor = false;
  bool began = false;
};

enum class ContactPhase : std::uint8_t { Enter, Stay, Exit };

// A report waiting for delivery. Colliders and objects stay in memory until the end of the
// frame (the engine frees destroyed objects after the systems' EndOfFrame), and the queue is
// always empty by then.
struct ContactEvent {
  ContactPhase phase = ContactPhase::Enter;
  bool trigger = false;
  Collider2D* a = nullptr;
  Collider2D* b = nullptr;
  std::uint32_t idA = 0, idB = 0;
  Rigidbody2D* bodyA = nullptr;
  Rigidbody2D* bodyB = nullptr;
  Vector2 velocityA, velocityB;
  int pointCount = 0;
  std::array<ContactPoint2D, Collision2D::kMaxContacts> points{};
};

struct QueryFilter {
  LayerMask mask = LayerMask::All();
  bool hitTriggers = true;
  const Transform* ignoreTree = nullptr;  // colliders on this object or below it are skipped
};

// Wakes every body whose fixtures a query box touches.
struct BodyWaker : b2QueryCallback {
  bool ReportFixture(b2Fixture* fixture) override {
    fixture->GetBody()->SetAwake(true);
    return true;
  }
};

struct PhysicsWorldImpl : b2ContactFilter, b2ContactListener {
  explicit PhysicsWorldImpl(Vector2 gravity);
  ~PhysicsWorldImpl() override;

  // Components
  void AddCollider(Collider2D& collider);
  // report: queue exits for its pairs (not when its memory is going away).
  void RemoveCollider(Collider2D& collider, bool report);
  void AddBody(Rigidbody2D& rigidbody);
  void RemoveBody(Rigidbody2D& rigidbody);
  void ApplyBodyType(Rigidbody2D& rigidbody);

  // The step
  void Sync();
  void Step(float seconds);
  void Flush();

  // Bodies sleep once at rest. What code changes (a pose, a shape, a trigger flag) wakes the body,
  // or, for a static one, which never wakes, every body it touches or now overlaps.
  void Wake(b2Body& body);
  void WakeAll();

  // Queries; both expect Sync() first.
  int Raycast(Vector2 origin, Vector2 direction, float distance, const QueryFilter& filter,
              std::span<RaycastHit2D> results);
  int Overlap(const b2Shape& shape, const b2Transform& xf, const QueryFilter& filter,
              std::span<Collider2D*> results, bool pointOnly);

  // Box2D hooks
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  static ColliderBinding* BindingOf(const b2Fixture* fixture) {
    return reinterpret_cast<ColliderBinding*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
  }
  bool Accepts(const ColliderBinding* binding, const b2Fixture* fixture, const QueryFilter& filter) const;

  b2World world;
  std::array<std::uint32_t, 32> collides{};  // bit j of entry i: layers i and j touch
  bool queriesHitTriggers = true;

  BindingPool<BodyBinding> bodies;
  BindingPool<ColliderBinding> colliders;
  std::vector<ContactPair> touching;  // as of the last step, sorted by key
  std::vector<ContactPair> current;   // scratch of the step
  std::vector<ContactEvent> events;
  // Inside world.Step, the contacts that began or ended; outside it (a fixture destroyed or
  // rebuilt, a trigger flag turned) any change makes the next step read every contact again.
  std::vector<ContactChange> changes;
  bool stepping = false;
  bool rereadPairs = true;
  bool delivering = false;
  bool unloading = false;

 private:
  BodyBinding& AcquireBody();
  void ReleaseBody(BodyBinding& body);
  ColliderBinding& AcquireCollider();
  void ReleaseCollider(ColliderBinding& binding);

  Rigidbody2D* NearestBody(Collider2D& collider) const;
  void Attach(ColliderBinding& binding);
  void Detach(ColliderBinding& binding);
  void Follow(BodyBinding& body);
  void Refresh(ColliderBinding& binding);
  void Build(ColliderBinding& binding);
  void WriteBack();

  void CollectPairs();
  // The pairs of the last step with this step's changes; false when they cannot tell (a pair of
  // several contacts lost one), and CollectPairs must.
  bool UpdatePairs();
  void DiffPairs();
  void QueueStays();
  // Whether any behaviour that a report of the pair would reach listens for that kind.
  static bool Heard(ContactPair& pair, ContactPhase phase);
  static bool SideHears(ColliderBinding& side, std::uint8_t kind);
  static std::uint8_t ListenMask(ColliderBinding& side);
  void RemovePairsOf(const ColliderBinding& binding, bool report);
  void Queue(ContactPhase phase, const ContactPair& pair);
  void Deliver(const ContactEvent& event);
  // Still enabled since the event was made (a re-enabled collider has a new id).
  static bool Live(const Collider2D* collider, std::uint32_t id);

  std::uint32_t nextId_ = 1;
  BodyWaker waker_;
};

// Ray casts and overlap queries into the caller's buffers; nothing here allocates.
#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorldImpl.hpp"
#include "engine/physics/Rigidbody2D.hpp"

// Answers ray and overlap queries by letting Box2D walk its fixtures and passing each candidate to
// a collector that writes into the caller's span. Both collectors first ask Accepts whether the
// fixture has a collider and passes the trigger, layer and ignored-tree filters. A collider may
// own several fixtures, so each collector reports it once. Raycast and Overlap clear the whole
// span first, then return how many leading entries were filled.
bool PhysicsWorldImpl::Accepts(const ColliderBinding* binding, const b2Fixture* fixture,
                               const QueryFilter& filter) const {
  if (!binding || !binding->collider) return false;
  if (fixture->IsSensor() && !filter.hitTriggers) return false;
  const Collider2D& collider = *binding->collider;
  if (!filter.mask.Contains(collider.gameObject().layer())) return false;
  if (filter.ignoreTree && collider.transform().IsChildOf(*filter.ignoreTree)) return false;
  return true;
}

namespace {
// Keeps the nearest hits, one per collider, sorted, in the caller's buffer.
class RayCollector : public b2RayCastCallback {
 public:
  RayCollector(const PhysicsWorldImpl& world, const QueryFilter& filter, std::span<RaycastHit2D> results,
               float length)
      : world_(world), filter_(filter), results_(results), length_(length) {}

  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                      float fraction) override {
    const ColliderBinding* binding = PhysicsWorldImpl::BindingOf(fixture);
    // Returning -1 tells Box2D to ignore this fixture and carry on with the ray unclipped, so a
    // filtered collider never hides one behind it.
    if (!world_.Accepts(binding, fixture, filter_)) return -1;
    RaycastHit2D hit;
    hit.collider = binding->collider;
    hit.rigidbody = binding->body ? binding->body->rigidbody : nullptr;
    hit.point = FromB2(point);
    hit.normal = FromB2(normal);
    hit.fraction = fraction;
    hit.distance = fraction * length_;
    Insert(hit);
    // Once the buffer is full nothing beyond its farthest hit matters.
    return count_ == results_.size() ? results_[count_ - 1].fraction : 1.0f;
  }

  int count() const { return static_cast<int>(count_); }

 private:
  // Keeps results_ sorted by fraction with no collider twice. With two slots holding A at 0.2 and
  // B at 0.6, a hit on C at 0.4 overwrites B, and ReportFixture then returns 0.4 to shorten the
  // ray. A nearer hit on a collider already held replaces its entry in place.
  void Insert(const RaycastHit2D& hit) {
    std::size_t at = count_;
    for (std::size_t i = 0; i < count_; ++i) {
      if (results_[i].collider != hit.collider) continue;
      if (results_[i].fraction <= hit.fraction) return;  // this collider is already nearer
      at = i;
      break;
    }
    if (at == count_) {
      if (count_ < results_.size()) {
        ++count_;
      } else if (hit.fraction < results_[count_ - 1].fraction) {
        at = count_ - 1;
      } else {
        return;
      }
    }
    results_[at] = hit;
    // Only the entry at this index can be out of order, and its fraction can only belong earlier,
    // so one pass toward the front restores the order.
    for (std::size_t i = at; i > 0 && results_[i].fraction < results_[i - 1].fraction; --i)
      std::swap(results_[i], results_[i - 1]);
  }

  const PhysicsWorldImpl& world_;
  const QueryFilter& filter_;
  std::span<RaycastHit2D> results_;
  float length_;
  std::size_t count_ = 0;
};

class OverlapCollector : public b2QueryCallback {
 public:
  OverlapCollector(const PhysicsWorldImpl& world, const b2Shape& shape, const b2Transform& xf,
                   const QueryFilter& filter, std::span<Collider2D*> results, bool pointOnly)
      : world_(world), shape_(shape), xf_(xf), filter_(filter), results_(results), pointOnly_(pointOnly) {}

  bool ReportFixture(b2Fixture* fixture) override {
    const ColliderBinding* binding = PhysicsWorldImpl::BindingOf(fixture);
    if (!world_.Accepts(binding, fixture, filter_)) return true;
    Collider2D* collider = binding->collider;
    // Another fixture of the same collider may already have been recorded; looking that up first
    // also spares the shape test.
    if (std::find(results_.begin(), results_.begin() + static_cast<std::ptrdiff_t>(count_), collider) !=
        results_.begin() + static_cast<std::ptrdiff_t>(count_))
      return true;
    if (!Overlaps(*fixture)) return true;
    results_[count_++] = collider;
    // False ends the query once the buffer is full. Which colliders fill it depends on Box2D's
    // visiting order, not on distance.
    return count_ < results_.size();
  }

  int count() const { return static_cast<int>(count_); }

 private:
  bool Overlaps(b2Fixture& fixture) const {
    // For a point query the shape only sets the box that is searched; the test itself uses the
    // transform's position.
    if (pointOnly_) return fixture.TestPoint(xf_.p);
    const b2Shape* other = fixture.GetShape();
    const b2Transform& otherXf = fixture.GetBody()->GetTransform();
    for (int child = 0; child < other->GetChildCount(); ++child)
      if (b2TestOverlap(&shape_, 0, other, child, xf_, otherXf)) return true;
    return false;
  }

  const PhysicsWorldImpl& world_;
  const b2Shape& shape_;
  const b2Transform& xf_;
  const QueryFilter& filter_;
  std::span<Collider2D*> results_;
  bool pointOnly_;
  std::size_t count_ = 0;
};
}  // namespace

int PhysicsWorldImpl::Raycast(Vector2 origin, Vector2 direction, float distance, const QueryFilter& filter,
                              std::span<RaycastHit2D> results) {
  for (RaycastHit2D& hit : results) hit = {};
  const Vector2 unit = direction.Normalized();
  // The collector needs at least one slot, since it reads the last entry when full. Writing the
  // distance test negated also turns away NaN.
  if (results.empty() || unit == Vector2{} || !(distance > 0)) return 0;
  RayCollector collector(*this, filter, results, distance);
  // The ray's end lies distance units along a unit vector, which is why fraction times length
  // gives a hit's distance.
  world.RayCast(&collector, ToB2(origin), ToB2(origin + unit * distance));
  return collector.count();
}

int PhysicsWorldImpl::Overlap(const b2Shape& shape, const b2Transform& xf, const QueryFilter& filter,
                              std::span<Collider2D*> results, bool pointOnly) {
  std::fill(results.begin(), results.end(), nullptr);
  if (results.empty()) return 0;
  b2AABB box;
  // Only child 0 is measured here and tested in Overlaps, so a query shape with more children
  // would be searched in part.
  shape.ComputeAABB(&box, xf, 0);
  OverlapCollector collector(*this, shape, xf, filter, results, pointOnly);
  world.QueryAABB(&collector, box);
  return collector.count();
}

/*
 * Maintains the transform tree and converts between local and world space. World values are not
 * cached: position, rotation and lossyScale recurse through the parents at each call, while
 * changes to local values or parent bump a version that followers can compare. SetParent keeps
 * both ends of a link in step, listing a transform in its parent's children_ or, without a parent,
 * its object in the engine's roots_.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

namespace {
// Gives 0 for a divisor near zero, so an axis scaled to nothing yields a finite value instead of
// infinity or NaN.
float SafeDiv(float a, float b) {
  return std::fabs(b) < 1e-9f ? 0.0f : a / b;
}
}  // namespace

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

// Takes the first match among the children at each level and never backtracks: with two children
// named "Panel", "Panel/Button" searches only the first. An empty path gives this transform
// itself.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->gameObject().name() == segment) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<Transform*>(current);
}

// Leaves the transform in neither list, so the caller must relist it if it lives on.
void Transform::DetachFromParent() {
  Engine& engine = gameObject_->engine();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
  } else {
    auto& roots = engine.roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), gameObject_), roots.end());
  }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (Transform* t = newParent; t; t = t->parent_)
    if (t == this) return;  // would make a loop
  // Read before detaching, because all three depend on the old parent.
  Vector2 worldPos = position();
  float worldRot = rotation();
  Vector2 worldScale = lossyScale();
  DetachFromParent();
  parent_ = newParent;
  if (newParent)
    newParent->children_.push_back(this);
  else
    gameObject_->engine().roots_.push_back(gameObject_);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector2 parentScale = newParent ? newParent->lossyScale() : Vector2::One();
    // World scale 6 under a parent of scale 3 gives a local scale of 2.
    localScale_ = {SafeDiv(worldScale.x, parentScale.x), SafeDiv(worldScale.y, parentScale.y)};
  }
  // Needed even when the local values are kept, since the new parent changes the world ones.
  Touch();
  if (!gameObject_->constructing_) gameObject_->engine().RefreshActivation(*gameObject_);
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    const auto& list = parent_->children_;
    auto it = std::find(list.begin(), list.end(), this);
    return static_cast<int>(it - list.begin());
  }
  const auto& roots = gameObject_->engine().roots_;
  auto it = std::find(roots.begin(), roots.end(), gameObject_);
  return static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& list = parent_->children_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // Clamped after the removal, so the size is one less: among three siblings, index 3 becomes 2,
  // the end. SetAsLastSibling relies on this when it passes the full child count.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->childCount());
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Vector2 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector2 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  Touch();
}

float Transform::rotation() const {
  return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float worldDegrees) {
  localRotation_ = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
  Touch();
}

// Multiplies axis by axis up the chain, leaving rotations between the levels out.
Vector2 Transform::lossyScale() const {
  return parent_ ? Vector2::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

// Scales, rotates, then moves: at position (5, 5) with scale 2 and rotation 180, local (1, 0)
// becomes (2, 0), then (-2, 0), then (3, 5).
Vector2 Transform::TransformPoint(Vector2 local) const {
  return position() + Mathf::Rotate(Vector2::Scale(local, lossyScale()), rotation());
}

// Undoes TransformPoint's steps in reverse order; an axis of zero scale cannot be undone and gives
// 0.
Vector2 Transform::InverseTransformPoint(Vector2 world) const {
  Vector2 p = Mathf::Rotate(world - position(), -rotation());
  Vector2 s = lossyScale();
  return {SafeDiv(p.x, s.x), SafeDiv(p.y, s.y)};
}

// A sum, so one change anywhere up the chain shows: own 3 and parent 5 give 8, and 9 once the
// parent moves.
unsigned Transform::version() const {
  return parent_ ? version_ + parent_->version() : version_;
}

#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

class GameObject;

// Position, rotation about z in degrees and scale, relative to the parent.
class Transform {
 public:
  explicit Transform(GameObject& owner) : gameObject_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *gameObject_; }

  Transform* parent() const { return parent_; }
  // worldPositionStays keeps the world position, rotation and scale as they were.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // A child by name or by a path of names ("Panel/Button"); inactive children included.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;
  Transform& root();

  Vector2 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector2 p) {
    localPosition_ = p;
    Touch();
  }
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    Touch();
  }
  Vector2 localScale() const { return localScale_; }
  void SetLocalScale(Vector2 s) {
    localScale_ = s;
    Touch();
  }

  Vector2 position() const;
  void SetPosition(Vector2 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vector2 lossyScale() const;
  void Translate(Vector2 delta) { SetPosition(position() + delta); }

  Vector2 TransformPoint(Vector2 local) const;
  Vector2 InverseTransformPoint(Vector2 world) const;
  Vector2 right() const { return Mathf::Rotate({1, 0}, rotation()); }
  Vector2 up() const { return Mathf::Rotate({0, 1}, rotation()); }

  // Grows whenever this transform or an ancestor changes, so followers (colliders) can tell.
  unsigned version() const;

 private:
  friend class GameObject;
  friend class Engine;
  void Touch() { ++version_; }
  void DetachFromParent();

  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector2 localPosition_;
  float localRotation_ = 0;
  Vector2 localScale_ = Vector2::One();
  unsigned version_ = 0;
};

/*
 * Defines the pools for the two stages of the queen's acid, the flying blob and the pond it
 * leaves. Each pooled object caches its components in SetReferences, so users reach them without a
 * lookup, and is woken with a Vector2 position.
 */
#pragma once
#include "engine/core/Object.hpp"
#include "game/bosses/ObjectPool.hpp"

class BoxCollider2D;
class CircleCollider2D;
class Rigidbody2D;
class SkeletonAnimation;
class Transform;

namespace game {

class AcidPondController;
class AcidPond_Pool;
class AcidSprayController;
class AcidSpray_Pool;

// A pooled acid blob, woken at the queen's fire point.
class AcidSpray_Object : public Varkon::PositionPoolObject<AcidSpray_Pool, AcidSpray_Object> {
 public:
  Transform* transform = nullptr;
  Handle<Rigidbody2D> rigidbody2D;
  Handle<CircleCollider2D> circleCollider2D;
  Handle<AcidSprayController> acidSprayController;

  using PositionPoolObject::SetReferences;
  // The using line above keeps the base's other overloads visible beside this override.
  void SetReferences() override;
};

class AcidSpray_Pool : public Varkon::ObjectPool<AcidSpray_Pool, AcidSpray_Object, Vector2> {};

// A pooled acid pond, woken where a blob landed.
class AcidPond_Object : public Varkon::PositionPoolObject<AcidPond_Pool, AcidPond_Object> {
 public:
  Transform* transform = nullptr;
  Handle<BoxCollider2D> boxCollider2D;
  // The controller holds a pointer back to this object, set in SetReferences, through which the
  // pond returns itself once faded.
  Handle<AcidPondController> acidPondController;
  Handle<SkeletonAnimation> skeletonAnimation;

  using PositionPoolObject::SetReferences;
  void SetReferences() override;
};

class AcidPond_Pool : public Varkon::ObjectPool<AcidPond_Pool, AcidPond_Object, Vector2> {};

}  // namespace game

/*
 * Defines the spear's pool and the record it hands out, which caches the spear's components so
 * that a volley can aim and launch it without looking them up.
 */
#pragma once
#include "engine/core/Object.hpp"
#include "game/bosses/ObjectPool.hpp"

class BoxCollider2D;
class Rigidbody2D;

namespace game {

class TransformBoss_SpearController;
class TransformBoss_SpearPool;

// A pooled spear of the flying form, woken at a position.
class TransformBoss_SpearObject
    : public Varkon::PositionPoolObject<TransformBoss_SpearPool, TransformBoss_SpearObject> {
 public:
  Transform* transform = nullptr;
  Handle<Rigidbody2D> rigidbody2D;
  Handle<BoxCollider2D> collider;
  Handle<TransformBoss_SpearController> transformBoss_SpearController;

  using PositionPoolObject::SetReferences;
  // The using line above keeps the base's other overloads visible, which this override would hide.
  void SetReferences() override;
};

class TransformBoss_SpearPool
    : public Varkon::ObjectPool<TransformBoss_SpearPool, TransformBoss_SpearObject, Vector2> {};

}  // namespace game

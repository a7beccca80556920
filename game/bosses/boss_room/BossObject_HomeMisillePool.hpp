/*
 * Ties homing missiles to the shared object pool, keeping each instance's components at hand so
 * that its users need not look them up.
 */
#pragma once
#include "engine/core/Object.hpp"
#include "game/bosses/ObjectPool.hpp"

class Renderer;
class Rigidbody2D;

namespace game {

class BossObject_HomeMissileController;

namespace Varkon {

class BossObject_HomeMisillePool;

// A pooled homing missile, woken at its launch point.
class BossObject_HomeMisilleObject
    : public PositionPoolObject<BossObject_HomeMisillePool, BossObject_HomeMisilleObject> {
 public:
  // Null until SetReferences has found the instance; it points into that object and does not own
  // it.
  Transform* transform = nullptr;
  Handle<Rigidbody2D> rigidbody2D;
  Handle<Renderer> spriteRenderer;
  Handle<BossObject_HomeMissileController> controller;

  using PositionPoolObject::SetReferences;
  void SetReferences() override;
};

class BossObject_HomeMisillePool
    : public ObjectPool<BossObject_HomeMisillePool, BossObject_HomeMisilleObject, Vector2> {};

}  // namespace Varkon

}  // namespace game

#pragma once
#include "engine/core/Object.hpp"
#include "game/bosses/ObjectPool.hpp"

class BoxCollider2D;
class Renderer;
class Rigidbody2D;

namespace game {

class IceShardController;
class IceShard_Pool;

// A pooled falling ice shard, woken at the point it falls from.
class IceShard_Object : public Varkon::PositionPoolObject<IceShard_Pool, IceShard_Object> {
 public:
  Transform* transform = nullptr;
  Handle<Rigidbody2D> rigidbody2D;
  Handle<BoxCollider2D> boxCollider2D;
  Handle<Renderer> spriteRender;
  Handle<IceShardController> iceShardController;

  using PositionPoolObject::SetReferences;
  void SetReferences() override;
};

class IceShard_Pool : public Varkon::ObjectPool<IceShard_Pool, IceShard_Object, Vector2> {};

}  // namespace game

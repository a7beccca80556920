#pragma once
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "game/bosses/ObjectPool.hpp"

class Rigidbody2D;

namespace game {

class MeteoriteController;
class Meteorite_Pool;

// What a thrown meteorite is woken with: where it leaves and what it deals.
struct Bullet_Infor {
  Vector2 position;
  float damage = 0;
};

// A pooled meteorite: placed at the throw, given its damage and shown.
class Meteorite_Object : public Varkon::PoolObject<Meteorite_Pool, Meteorite_Object, Bullet_Infor> {
 public:
  Transform* transform = nullptr;
  Handle<Rigidbody2D> rigidbody2D;
  Handle<MeteoriteController> meteoriteController;
  float damage = 0;

  using PoolObject::SetReferences;
  using PoolObject::WakeUp;
  void SetReferences() override;
  void WakeUp(const Bullet_Infor& info) override;
  void Sleep() override;
};

class Meteorite_Pool : public Varkon::ObjectPool<Meteorite_Pool, Meteorite_Object, Bullet_Infor> {};

}  // namespace game

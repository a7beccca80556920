#pragma once
#include "engine/core/Object.hpp"
#include "game/bosses/ObjectPool.hpp"

class CircleCollider2D;
class Rigidbody2D;
class Transform;

namespace game {

class SpiderBabyController;
class SpiderBaby_Pool;
class SpiderEggController;
class SpiderEgg_Pool;

// Where an egg or a baby starts (an egg also takes the rotation it flies along) and its health.
struct EggInfor {
  const Transform* transform = nullptr;
  float hp = 0;
};

// A pooled spider egg, woken at the queen's egg launcher.
class SpiderEgg_Object : public Varkon::PoolObject<SpiderEgg_Pool, SpiderEgg_Object, EggInfor> {
 public:
  Transform* transform = nullptr;
  Handle<Rigidbody2D> rigidbody2D;
  Handle<CircleCollider2D> circleCollider2D;
  Handle<SpiderEggController> spiderEggController;
  float hpRoot = 0;

  using PoolObject::SetReferences;
  using PoolObject::WakeUp;
  void SetReferences() override;
  void WakeUp(const EggInfor& info) override;
  void Sleep() override;
};

class SpiderEgg_Pool : public Varkon::ObjectPool<SpiderEgg_Pool, SpiderEgg_Object, EggInfor> {};

// A pooled baby spider, woken where its egg hatched.
class SpiderBaby_Object : public Varkon::PoolObject<SpiderBaby_Pool, SpiderBaby_Object, EggInfor> {
 public:
  Transform* transform = nullptr;
  Handle<Rigidbody2D> rigidbody2D;
  Handle<SpiderBabyController> spiderBabyController;
  float hpRoot = 0;  // kept from the egg; the baby takes its own health

  using PoolObject::SetReferences;
  using PoolObject::WakeUp;
  void SetReferences() override;
  void WakeUp(const EggInfor& info) override;
  void Sleep() override;
};

class SpiderBaby_Pool : public Varkon::ObjectPool<SpiderBaby_Pool, SpiderBaby_Object, EggInfor> {};

}  // namespace game

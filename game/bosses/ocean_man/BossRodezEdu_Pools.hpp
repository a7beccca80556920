#pragma once
#include "engine/core/Object.hpp"
#include "game/bosses/ObjectPool.hpp"

class Rigidbody2D;

namespace game {

class BossRodezEdu_Bullet_Controller;
class BossRodezEdu_Bullet_Impact_Controller;
class BossRodezEdu_Bullet_Pool;
class BossRodezEdu_Bullet_Impact_Pool;

// What a shot is woken with: where it starts and what it deals. One per shot.
struct Bullet_BossRodezEdu_Infor {
  Vector2 position;
  float damage = 0;
};

// A pooled shot of Rodez Edu.
class BossRodezEdu_Bullet_Object
    : public Varkon::PoolObject<BossRodezEdu_Bullet_Pool, BossRodezEdu_Bullet_Object, Bullet_BossRodezEdu_Infor> {
 public:
  Transform* transform = nullptr;
  Handle<Rigidbody2D> rigidbody2D;
  Handle<BossRodezEdu_Bullet_Controller> bossRodezEdu_Bullet_Controller;

  using PoolObject::SetReferences;
  using PoolObject::WakeUp;
  void SetReferences() override;
  void WakeUp(const Bullet_BossRodezEdu_Infor& info) override;
  void Sleep() override;
};

class BossRodezEdu_Bullet_Pool
    : public Varkon::ObjectPool<BossRodezEdu_Bullet_Pool, BossRodezEdu_Bullet_Object, Bullet_BossRodezEdu_Infor> {};

// A pooled impact of a shot on the mecha, woken at a position.
class BossRodezEdu_Bullet_Impact_Object
    : public Varkon::PositionPoolObject<BossRodezEdu_Bullet_Impact_Pool, BossRodezEdu_Bullet_Impact_Object> {
 public:
  Transform* transform = nullptr;
  Handle<Rigidbody2D> rigidbody2D;
  Handle<BossRodezEdu_Bullet_Impact_Controller> bullet_Impact_Controller;

  using PositionPoolObject::SetReferences;
  void SetReferences() override;
};

class BossRodezEdu_Bullet_Impact_Pool
    : public Varkon::ObjectPool<BossRodezEdu_Bullet_Impact_Pool, BossRodezEdu_Bullet_Impact_Object, Vector2> {};

}  // namespace game

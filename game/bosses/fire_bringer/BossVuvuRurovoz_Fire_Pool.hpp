/*
 * Ties the ground fire's controller to the shared pool code. Waking a record puts the instance at
 * the position in FireInfor, stores the damage for the controller to read and shows the instance,
 * which starts the burn.
 */
#pragma once
#include "engine/core/Math.hpp"
#include "game/bosses/fire_bringer/BossVuvuRurovoz_Fire_Controller.hpp"
#include "game/bosses/fire_bringer/BossVuvuRurovoz_PoolObject.hpp"

namespace game {

class BossVuvuRurovoz_Fire_Pool;

// With no scale member, the instance's scale is left alone.
struct FireInfor {
  Vector2 position;
  float damage = 0;
};

// A pooled patch of ground fire.
class BossVuvuRurovoz_Fire_Object
    : public BossVuvuRurovoz_PoolObject<BossVuvuRurovoz_Fire_Pool, BossVuvuRurovoz_Fire_Object, FireInfor,
                                        BossVuvuRurovoz_Fire_Controller,
                                        &BossVuvuRurovoz_Fire_Controller::bossVuvuRurovoz_Fire_Object> {
 public:
  BossVuvuRurovoz_Fire_Controller* bossVuvuRurovoz_Fire_Controller() const { return controller.Get(); }
};

class BossVuvuRurovoz_Fire_Pool
    : public Varkon::ObjectPool<BossVuvuRurovoz_Fire_Pool, BossVuvuRurovoz_Fire_Object, FireInfor> {};

}  // namespace game

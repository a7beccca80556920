/*
 * Ties the bomb controller to the shared pool code. Waking a record moves its instance to the
 * position in BombInfor and keeps the damage on the record, which the controller reaches through
 * its bomb_Object back-link.
 */
#pragma once
#include "engine/core/Math.hpp"
#include "game/bosses/fire_bringer/BossFireBirnger_Bomb_Controller.hpp"
#include "game/bosses/fire_bringer/BossVuvuRurovoz_PoolObject.hpp"

namespace game {

class BossVuvuRurovoz_Bomb_Pool;

// It has no scale member, so a woken bomb keeps the scale its instance already has.
struct BombInfor {
  Vector2 position;
  float damage = 0;
};

// A pooled flame bomb.
class BossVuvuRurovoz_Bomb_Object
    : public BossVuvuRurovoz_PoolObject<BossVuvuRurovoz_Bomb_Pool, BossVuvuRurovoz_Bomb_Object, BombInfor,
                                        BossFireBirnger_Bomb_Controller,
                                        &BossFireBirnger_Bomb_Controller::bomb_Object> {
 public:
  BossFireBirnger_Bomb_Controller* bossFireBirnger_Bomb_Controller() const { return controller.Get(); }
};

class BossVuvuRurovoz_Bomb_Pool
    : public Varkon::ObjectPool<BossVuvuRurovoz_Bomb_Pool, BossVuvuRurovoz_Bomb_Object, BombInfor> {};

}  // namespace game

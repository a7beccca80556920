/*
 * Ties the pillar controller to the shared pool code. A wake-up takes a DestructionInfor, places,
 * scales and shows the instance, and keeps the damage on the record, where the controller's
 * damage() reads it.
 */
#pragma once
#include "engine/core/Math.hpp"
#include "game/bosses/fire_bringer/BossVuvuRurovoz_Destruction_Controller.hpp"
#include "game/bosses/fire_bringer/BossVuvuRurovoz_PoolObject.hpp"

namespace game {

class BossVuvuRurovoz_Destruction_Pool;

struct DestructionInfor {
  Vector2 position;
  // Having this member makes the shared WakeUp set the local scale; the default {1, 1} brings a
  // reused pillar back to normal size.
  Vector2 scale{1, 1};
  float damage = 0;
};

// A pooled pillar of fire.
class BossVuvuRurovoz_Destruction_Object
    : public BossVuvuRurovoz_PoolObject<BossVuvuRurovoz_Destruction_Pool, BossVuvuRurovoz_Destruction_Object,
                                        DestructionInfor, BossVuvuRurovoz_Destruction_Controller,
                                        &BossVuvuRurovoz_Destruction_Controller::destruction_Object> {
 public:
  BossVuvuRurovoz_Destruction_Controller* bossVuvuRurovoz_Destruction_Controller() const {
    return controller.Get();
  }
};

class BossVuvuRurovoz_Destruction_Pool
    : public Varkon::ObjectPool<BossVuvuRurovoz_Destruction_Pool, BossVuvuRurovoz_Destruction_Object,
                                DestructionInfor> {};

}  // namespace game

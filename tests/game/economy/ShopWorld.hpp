#pragma once
#include <deque>

#include "engine/core/DateTime.hpp"
#include "game/economy/GachaController.hpp"
#include "game/economy/ShopController.hpp"
#include "tests/game/menu/MenuWorld.hpp"

// The main screen on a fixed server time, its draw engine rolling from a script and its shop
// capsules giving one known creep per draw.
struct ShopWorld : MenuWorld {
  static inline const DateTime kNow = *DateTime::FromParts(2027, 3, 1, 12, 0, 0);
  std::deque<float> rolls;

  void SetUp() override {
    MenuWorld::SetUp();
    game::Master::dateTimeNow = kNow;
    user().userName = "Pilot";
    user().DailyDealTime = kNow.ToString();
  }
  void TearDown() override {
    game::Master::dateTimeNow = DateTime::MinValue();
    MenuWorld::TearDown();
  }
  game::UserData& user() { return db().userData; }

  // A capsule that always gives creep kind 22 at rank 1.
  static game::CapsuleInfor CreepCapsule() {
    game::CapsuleInfor c;
    c.enemies = {{{22, 100, {{1, 100}}, 1, 1}}, 100};
    return c;
  }

  void Enter(int stage) {
    EnterMainScreen(stage);
    game::GachaController& gacha = *game::GachaController::THIS.Get();
    gacha.listCapsult = {CreepCapsule(), CreepCapsule(), CreepCapsule()};
    gacha.random = [this] {
      if (rolls.empty()) return 50.0f;
      const float r = rolls.front();
      rolls.pop_front();
      return r;
    };
  }
  game::ShopController& shop() { return *game::ShopController::THIS.Get(); }
  int RosterSize() { return static_cast<int>(db().characterManager.listCharacterTeam.size()); }
};

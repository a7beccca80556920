#pragma once
// A boss fight in the real battle scene, with the shipped boss table and one Vuzur who outlives
// every blow; every boss locked for the player and the defender until a test stores a level.
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/frame/Master.hpp"
#include "tests/game/battle/LevelWorld.hpp"

namespace boss_fixture {

class BossWorld : public level_fixture::LevelWorld {
 protected:
  void SetUp() override {
    LevelWorld::SetUp();
    db().userData.isUnlockBoss.assign(7, -1);
    db().userOtherData.isUnlockBoss.assign(7, -1);
    db().characterManager.listCharacterTeam[0].CurrentHealth = 1e6f;
    // Every world cleared: the boss dialogues of a first clear, which stop time, stay out of these fights.
    db().userData.numberCampaignUnlocked = 36;
  }

  // The player's own boss test of the given boss at level 0, up to the moment his mecha stands on
  // the field.
  void StartBossTest(int boss) {
    game::Master::typeMap = game::GameManagers::kModeBossTest;
    game::Master::typeBoss = boss;
    db().userData.isUnlockBoss[static_cast<std::size_t>(boss)] = 0;
    Build();
    ASSERT_TRUE(world.StepUntil([&] { return mecha() != nullptr; }, 5));
  }

  // One of the mecha's attack colliders, touching whatever it is handed to.
  BoxCollider2D& Attack(const std::string& tag) {
    GameObject& shot = world.engine().CreateGameObject("Attack");
    shot.SetLayer(Layers::kBulletPlayer);
    shot.SetTag(tag);
    auto& box = shot.AddComponent<BoxCollider2D>();
    box.SetTrigger(true);
    shot.transform().SetPosition({-50, -50});
    return box;
  }
};

}  // namespace boss_fixture

#pragma once
// The battle scene "Campain" on the small fixture level (tests/fixtures/battle/level.json), with
// a team filled in directly, on the headless fixed clock.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/wiring/GameApp.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/CharacterMover2D.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/scenes/FrameTemplates.hpp"
#include "game/scenes/SceneRegistry.hpp"
#include "tests/support/TestWorld.hpp"
#include "tests/support/TestPaths.hpp"

namespace battle_fixture {

inline std::string FixtureLevel() {
  std::ifstream file(TestFixturesDir() + "/battle/level.json");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// A mecha kind whose stats come out round: health 101, energy 51, damage 11 at level 1 with 1 star.
inline game::PlayerData Kind(int type) {
  game::PlayerData d;
  d.PlayerID = std::to_string(type);
  d.PlayerName = "Kind" + d.PlayerID;
  d.TypeMecha = type;
  d.Health = 100;
  d.STA = 50;
  d.Damage = 10;
  d.MoveSpeed = 7;  // only the kick when turning round: steering is 5 whatever this is
  d.JumpSpeed = 3;
  d.ManaSKill = 20;
  return d;
}

struct Member {
  int type;
  int slot;
  float health;
};

class BattleWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallSystems(world.engine());
    SceneRegistry::RegisterAll(world.engine());
    const std::string level = FixtureLevel();
    ASSERT_FALSE(level.empty());
    world.engine().RegisterScene("Campain", [level](Engine& e) { SceneRegistry::BuildCampain(e, level); });
    // The persistent managers alone, without the sign-in of "Login".
    world.engine().RegisterScene("Hub", [](Engine& e) {
      e.Instantiate(game::FrameTemplates::kMaster);
      e.Instantiate(game::FrameTemplates::kDatabaseManager);
      e.Instantiate(game::FrameTemplates::kTransition);
    });
    world.LoadScene("Hub");
    world.Step();
    ASSERT_NE(game::Master::DataBase.Get(), nullptr);
    game::Master::typeMap = game::GameManagers::kModeCampaign;
    game::Master::typeBoss = 0;
    game::Master::IndexCampaignWorld = 0;
    game::Master::isLockBack = false;
    db().playerDatas.clear();  // the fixture kinds, not the game's tables
    for (int type = 1; type <= 7; ++type) db().playerDatas.push_back(Kind(type));
    game::IncreaseCharacter growth;
    growth.increaseLevel.assign(7, game::IncreaseLevel{{0, 0, 0, 0, 0}});
    growth.increaseRank.assign(7, game::IncreaseRank{{1, 1, 1, 1, 1}});
    db().increaseCharacter = growth;
    db().userData.IndexProgressTutorial = 9;
    SetTeam({{1, 0, 101}});
  }

  void TearDown() override {
    Input::Reset();
    Time::SetTimeScale(1);
  }

  game::DatabaseManager& db() { return *game::Master::DataBase.Get(); }

  void SetTeam(const std::vector<Member>& members, int selected = 0) {
    auto& roster = db().characterManager.listCharacterTeam;
    roster.clear();
    int id = 100;
    for (const Member& m : members) {
      game::ElementCharacter e;
      e.ObjectId = id++;
      e.PlayerID = std::to_string(m.type);
      e.IndexOfChooseManager = m.slot;
      e.Level = 1;
      e.Star = 1;
      e.CurrentHealth = m.health;
      roster.push_back(e);
    }
    db().userData.IndexSelectedTeamManager = selected;
  }

  game::GameManagers* battle() { return game::GameManagers::THIS; }
  game::PlayerController* mecha() { return battle() ? battle()->player.Get() : nullptr; }

  // Loads the battle and steps until the mecha stands at the start point and has started.
  void StartBattle() {
    world.LoadScene("Campain");
    ASSERT_TRUE(world.StepUntil([&] { return mecha() != nullptr; }, 5));
    world.Step(3);
    ASSERT_TRUE(onGround());
  }

  Vector2 position() { return mecha()->transform().position(); }
  bool onGround() { return mecha()->GetComponent<CharacterMover2D>()->collisions.below; }
  void Tap(const char* button) {
    world.Press(button);
    world.Step();
    world.Release(button);
  }

  TestWorld world;
};

}  // namespace battle_fixture

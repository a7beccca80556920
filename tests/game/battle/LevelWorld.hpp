#pragma once
// The game's own battle scene "Campain", whose level the level builder makes from the battle
// mode's map record, with the shipped tables and a team of one Vuzur, on the headless clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/wiring/GameApp.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/FollowCamera2D.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/LevelTemplates.hpp"
#include "game/battle/LoadMapComplete.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/creeps/CreepRules.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/scenes/SceneRegistry.hpp"
#include "tests/support/TestWorld.hpp"

namespace level_fixture {

class LevelWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    // Creeps and bosses roll their moves from one generator: every run rolls the same.
    game::CreepRules::Random().seed(20261227);
    InstallSystems(world.engine());
    SceneRegistry::RegisterAll(world.engine());
    world.LoadScene("Login");
    world.Step();
    ASSERT_NE(game::Master::DataBase.Get(), nullptr);
    game::Master::stackCanvasGroup.clear();
    game::Master::typeMap = 2;
    game::Master::intLevelEditCampaign = 1;
    game::Master::IndexCampaignWorld = 0;
    game::Master::typeBoss = 0;
    game::Master::isLockBack = false;
    db().userData.IndexProgressTutorial = 9;
    db().userData.LevelPlayer = 3;
    SetTeam(1);
    Log::SetCapture(true);
    Log::ClearCaptured();
  }
  void TearDown() override {
    Log::SetCapture(false);
    Input::Reset();
    Time::SetTimeScale(1);
  }

  game::DatabaseManager& db() { return *game::Master::DataBase.Get(); }
  game::LoadMapComplete* builder() { return world.engine().FindObjectOfType<game::LoadMapComplete>(); }
  game::GameManagers* battle() { return game::GameManagers::THIS; }
  game::PlayerController* mecha() { return battle() ? battle()->player.Get() : nullptr; }

  // One mecha of the given kind in slot 0, at full health.
  void SetTeam(int typeMecha) {
    game::ElementCharacter member;
    member.ObjectId = 100;
    member.PlayerID = std::to_string(typeMecha);
    member.IndexOfChooseManager = 0;
    member.Level = 1;
    member.Star = 1;
    const game::PlayerData* data = db().GetPlayerDataByID(member.PlayerID);
    ASSERT_NE(data, nullptr);
    member.CurrentHealth = static_cast<float>(game::Master::GetDataMecha(*data, 1, 1, 1, data->Health));
    db().characterManager.listCharacterTeam = {member};
    db().userData.IndexSelectedTeamManager = 0;
  }

  // Loads the battle and lets the builder run.
  void Build() {
    world.LoadScene(SceneRegistry::kCampain);
    world.Step();
  }
  // Loads the battle and steps until the mecha stands at the start point.
  void StartBattle() {
    Build();
    ASSERT_TRUE(world.StepUntil([&] { return mecha() && battle()->isPlayerSpawn; }, 5));
    world.Step(3);
  }

  // The raided base (battle mode 0) of the given theme: a floor along row 1, the start at (3, 2),
  // the end at (35, 2) and the extra tiles.
  void Base(std::vector<game::Tile> extra, int theme = 0) {
    std::vector<game::Tile> tiles{{1, 0, 0, 3, 2}, {2, 0, 0, 35, 2}};
    for (int x = 1; x < 39; ++x) tiles.push_back({3, 0, 0, x, 1});
    tiles.insert(tiles.end(), extra.begin(), extra.end());
    db().mapInformationFinding.ListTiles = tiles;
    db().userOtherData.typeMap = theme;
  }

  // Built objects whose name is the kind in decimal (creeps, traps, points).
  std::vector<GameObject*> BuiltOfKind(int kind) {
    std::vector<GameObject*> out;
    for (const Handle<GameObject>& object : builder()->builtObjects)
      if (object && object->name() == std::to_string(kind)) out.push_back(object.Get());
    return out;
  }

  TestWorld world;
};

}  // namespace level_fixture

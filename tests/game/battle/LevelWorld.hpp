#pragma once
// A data hub with the shipped tables and a scene holding only the level builder, its templates,
// a follow camera and one parent per theme; the battle mode and the maps are set by each test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/wiring/GameApp.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/FollowCamera2D.hpp"
#include "game/battle/LevelTemplates.hpp"
#include "game/battle/LoadMapComplete.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "tests/support/TestWorld.hpp"

namespace level_fixture {

inline constexpr const char* kLevelScene = "LevelTest";

class LevelWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallSystems(world.engine());
    game::LevelTemplates::RegisterAll(world.engine());
    GameObject& data = world.engine().CreateGameObject("Data");
    data.AddComponent<game::DatabaseManager>();
    world.engine().DontDestroyOnLoad(data);
    world.engine().RegisterScene(kLevelScene, [](Engine& e) {
      GameObject& camera = e.CreateGameObject("Main Camera");
      auto& follow = camera.AddComponent<FollowCamera2D>();
      follow.leftBoundary = -3;
      follow.bottomBoundary = -2;
      auto& builder = e.CreateGameObject("LoadMapComplete").AddComponent<game::LoadMapComplete>();
      game::LevelTemplates::Fill(builder);
      for (int theme = 0; theme < game::LevelTemplates::kThemes; ++theme)
        builder.parrentObjects.emplace_back(&e.CreateGameObject("Theme" + std::to_string(theme)));
    });
    for (const char* scene : {"MainScreen", "EditMap"}) world.engine().RegisterScene(scene, [](Engine&) {});
    game::Master::stackCanvasGroup.clear();
    game::Master::typeMap = 2;
    game::Master::intLevelEditCampaign = 1;
    game::Master::IndexCampaignWorld = 0;
    game::Master::typeBoss = 0;
    Log::SetCapture(true);
    Log::ClearCaptured();
  }
  void TearDown() override { Log::SetCapture(false); }

  game::DatabaseManager& db() { return *game::Master::DataBase.Get(); }
  game::LoadMapComplete* builder() { return world.engine().FindObjectOfType<game::LoadMapComplete>(); }

  // Loads the scene and lets the builder run.
  void Build() {
    world.LoadScene(kLevelScene);
    world.Step();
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

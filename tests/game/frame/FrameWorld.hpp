#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/MenuHooks.hpp"
#include "game/scenes/SceneRegistry.hpp"
#include "tests/support/TestWorld.hpp"

// The game's scenes with the frame started in "Login", and the hub's run-wide state reset.
struct FrameWorld : ::testing::Test {
  TestWorld world;

  void SetUp() override {
    game::Master::stackCanvasGroup.clear();
    game::Master::isLockBack = false;
    game::Master::isDataChanged = false;
    game::Master::typeMap = 0;
    game::Master::intLevelEditCampaign = 1;
    game::Master::IndexCampaignWorld = 0;
    game::MenuHooks::checkIsHaveCharacter = nullptr;
    game::MenuHooks::showNotHaveCharacter = nullptr;
    game::MenuHooks::mainMenuCanvasGroup.Reset();
    SceneRegistry::RegisterAll(world.engine());
    world.LoadScene("Login");
    world.Step();
    SetStage(9);
  }

  game::DatabaseManager& db() { return *game::Master::DataBase.Get(); }
  void SetStage(int stage) { db().userData.IndexProgressTutorial = stage; }
  // Loads a scene directly (not through the door) and lets it start.
  void Enter(const char* scene) {
    world.LoadScene(scene);
    world.Step();
  }
};

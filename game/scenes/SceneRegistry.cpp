#include "game/scenes/SceneRegistry.hpp"

#include "engine/core/Engine.hpp"
#include "game/scenes/CampainScene.hpp"
#include "game/scenes/FrameTemplates.hpp"
#include "game/scenes/ScenePlaceholder.hpp"

namespace SceneRegistry {

void RegisterAll(Engine& engine) {
  game::FrameTemplates::RegisterAll(engine);
  engine.RegisterScene(kLogin, [](Engine& e) {
    // The persistent managers live from here on; a later copy removes itself.
    e.Instantiate(game::FrameTemplates::kMaster);
    e.Instantiate(game::FrameTemplates::kDatabaseManager);
    e.Instantiate(game::FrameTemplates::kTransition);
    ScenePlaceholder::Build(e, kLogin);
  });
  // Each other scene fills in as its subsystem arrives.
  engine.RegisterScene(kCampain, game::CampainScene::BuildWithTestLevel);
  for (const char* name : {kMainScreen, kEditMap})
    engine.RegisterScene(name, [name](Engine& e) { ScenePlaceholder::Build(e, name); });
}

}  // namespace SceneRegistry

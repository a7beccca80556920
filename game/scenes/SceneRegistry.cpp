#include "game/scenes/SceneRegistry.hpp"

#include "engine/core/Engine.hpp"
#include "game/scenes/ScenePlaceholder.hpp"

namespace SceneRegistry {

void RegisterAll(Engine& engine) {
  // Each scene fills in as its subsystem arrives.
  for (const char* name : {kLogin, kMainScreen, kCampain, kEditMap})
    engine.RegisterScene(name, [name](Engine& e) { ScenePlaceholder::Build(e, name); });
}

}  // namespace SceneRegistry

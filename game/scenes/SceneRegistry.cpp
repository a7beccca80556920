#include "game/scenes/SceneRegistry.hpp"

#include "engine/core/Engine.hpp"

namespace SceneRegistry {

void RegisterAll(Engine& engine) {
  // Each scene fills in as its subsystem arrives.
  for (const char* name : {kLogin, kMainScreen, kCampain, kEditMap})
    engine.RegisterScene(name, [](Engine&) {});
}

}  // namespace SceneRegistry

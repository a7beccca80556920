#pragma once
#include <string>
#include <string_view>

class Engine;

namespace game::CampainScene {

// With no data hub (the scene started from the command line) makes the persistent managers
// "Login" would have made and a default team to try the battle with; true when it did.
bool EnsureManagers(Engine& engine);
// The battle: the battle manager with its HUD, the camera, the switch effect, the pool's items
// and the level: the level builder's, from the map record of the battle mode, or the test
// level described by levelJson (tests).
void Build(Engine& engine, std::string_view levelJson = {});

}  // namespace game::CampainScene

#pragma once
#include <string_view>

class Engine;

namespace game::CampainScene {

// The battle scene: the battle manager with its HUD, the camera, the switch effect and the
// level. Started with no data hub (from the command line), it brings the persistent managers
// and a default team along.
void Build(Engine& engine, std::string_view levelJson);
// The built-in test level of assets/battle/test_level.json.
void BuildWithTestLevel(Engine& engine);

}  // namespace game::CampainScene

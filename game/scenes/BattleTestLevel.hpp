#pragma once
#include <string_view>

class Engine;

namespace game::BattleTestLevel {

// A small level from a JSON description: solid boxes on "Ground", the start point tagged
// "Spawn" and optional camera bounds. The battle uses it until levels are built from map records.
//   {"spawn": [x, y], "bounds": [left, top, right, bottom],
//    "ground": [{"name": "Floor", "center": [x, y], "size": [w, h]}, ...]}
// A malformed description is logged; whatever was readable is built.
void Build(Engine& engine, std::string_view json);

}  // namespace game::BattleTestLevel

#pragma once

namespace game {

// The object held in the base editor: nothing, held at an invalid place (red), or at a valid one (green).
enum class StateCurrentTile : int { Normal = 0, Red = 1, Green = 2 };

}  // namespace game

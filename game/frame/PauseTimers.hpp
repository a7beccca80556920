#pragma once
#include <array>
#include <vector>

namespace game {

// The countdowns that the hub corrects after a short absence from the game. The main menu, the Fusion
// Core screen, the battle manager and the roster screen own them: the menu keeps its cycles here, the
// others point here while they exist and clear the pointer when they go.
struct PauseTimers {
  // Seconds left of the net miner, chip maker and crypto bank cycles.
  static inline std::array<double, 3> timeRunGifts{};
  // Seconds left per capsule slot of the Fusion Core screen.
  static inline std::vector<double>* gameTimers = nullptr;
  // Seconds left of the running battle.
  static inline float* timeCountDown = nullptr;
  // Seconds counted toward the roster screen's next health regeneration tick.
  static inline float* timeRegen = nullptr;
};

}  // namespace game

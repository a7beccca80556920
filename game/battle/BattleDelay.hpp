#pragma once
#include <functional>

#include "engine/core/Routine.hpp"

class Behaviour;

namespace game::BattleDelay {

// Runs action once after seconds of game time (or of real time, which goes on at time scale 0).
// The host carries the wait: when it is hidden or destroyed first, the action never runs.
RoutineHandle After(Behaviour& host, float seconds, bool realTime, std::function<void()> action);

// The game hub when there is one (its waits outlive a team switch), else the fallback.
Behaviour& HubOr(Behaviour& fallback);

}  // namespace game::BattleDelay

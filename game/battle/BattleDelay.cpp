#include "game/battle/BattleDelay.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "game/frame/Master.hpp"

namespace game::BattleDelay {

namespace {
// Parameters live in the routine's frame, so nothing captured can die before it resumes.
Routine Wait(float seconds, bool realTime, std::function<void()> action) {
  if (realTime)
    co_await RealSeconds(seconds);
  else
    co_await Seconds(seconds);
  if (action) action();
}
}  // namespace

RoutineHandle After(Behaviour& host, float seconds, bool realTime, std::function<void()> action) {
  return host.StartRoutine(Wait(seconds, realTime, std::move(action)));
}

Behaviour& HubOr(Behaviour& fallback) {
  if (Master* hub = Master::instance; hub && hub->isActiveAndEnabled()) return *hub;
  return fallback;
}

}  // namespace game::BattleDelay

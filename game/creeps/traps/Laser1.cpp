/*
 * Cycle loops the laser's animations and sound without end, while Collison2DPlayer separately
 * deals spaced hits. Cycle does not switch the beam's collider; LaserBeam does that by watching
 * which animation starts.
 */
#include "game/creeps/traps/Laser1.hpp"

#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/creeps/traps/TrapParts.hpp"
#include "game/frame/Master.hpp"

namespace game {

void Laser1::OnAwake() {
  // Must be set before Cycle runs, which waits on it at the end of each round.
  timeDelay = Seconds{data.DelayTime};
  StartRoutine(Cycle());
}

Routine Laser1::Cycle() {
  for (;;) {
    // The on phase is counted from the end of this animation. With a DelayTime of 2, a round lasts
    // both transition animations plus 3 + 2 = 5 s.
    const Until on = WaitForComplete(TrapParts::Play(skeletonAnimation, 0, animActive, false));
    co_await on;
    const PlayerController* mecha = GameManagers::THIS ? GameManagers::THIS->player.Get() : nullptr;
    // With no living mecha the laser keeps cycling, but silently.
    if (mecha && !mecha->isDeath) TrapParts::PlaySound(fxSound, audioAttack);
    TrapParts::Play(skeletonAnimation, 0, animActive_Idle, true);
    // Nothing clears the spark: it keeps playing through the off phase.
    TrapParts::Play(skeletonAnimation, 1, animSpark, true);
    co_await timeAttack;
    const Until off = WaitForComplete(TrapParts::Play(skeletonAnimation, 0, animDeactive, false));
    co_await off;
    TrapParts::Play(skeletonAnimation, 0, animDeactive_Idle, true);
    co_await timeDelay;
  }
}

void Laser1::Collison2DPlayer() {
  if (isAttack) return;
  isAttack = true;
  HurtTrackedMecha();
  Master::WaitAndDo(
      kHitInterval, [this] { isAttack = false; }, this);
}

}  // namespace game

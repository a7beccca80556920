/*
 * A small state machine driven by contacts and delays. The first contact takes None to FirstState
 * and raises the spikes; after DelayTime, CheckStay sinks them or moves to SecondState, where the
 * next stay step hits and returns to FirstState. isStayTrap tells the delayed checks whether the
 * mecha is inside.
 */
#include "game/creeps/traps/Spike2.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "game/creeps/traps/TrapParts.hpp"
#include "game/frame/Master.hpp"

namespace game {

namespace {
// Goes by layer, where the other traps go by tag through IsMecha.
bool OnPlayerLayer(const Collider2D& other) {
  return other.gameObject().layer() == Layers::kPlayer;
}
}  // namespace

void Spike2::OnAwake() {
  currentState = State::None;
}

void Spike2::OnTriggerEnter2D(Collider2D& other) {
  if (!OnPlayerLayer(other)) return;
  isStayTrap = true;
  // Outside None the spikes are already up or rising, so entering only marks the mecha as inside.
  if (currentState == State::None) StartRoutine(Rise());
}

void Spike2::OnTriggerStay2D(Collider2D& other) {
  if (!OnPlayerLayer(other) || !isStayTrap || currentState != State::SecondState) return;
  // Left before the hit, so the following stay steps deal nothing until CheckStay makes the spikes
  // ready again.
  currentState = State::FirstState;
  HurtTrackedMecha();
  Master::WaitAndDo(
      data.DelayTime, [this] { CheckStay(); }, this);
}

void Spike2::OnTriggerExit2D(Collider2D& other) {
  if (OnPlayerLayer(other)) isStayTrap = false;
}

Routine Spike2::Rise() {
  currentState = State::FirstState;
  TrapParts::PlaySound(fxSound, activeSpikeAudio);
  const Until risen = WaitForComplete(TrapParts::Play(skeletonAnimation, 0, active, false));
  co_await risen;
  TrapParts::Play(skeletonAnimation, 0, idle, true);
  // A mecha that left during the rise is spared, but the interval still runs before the spikes
  // sink.
  if (isStayTrap) HurtTrackedMecha();
  co_await Seconds{data.DelayTime};
  CheckStay();
}

void Spike2::CheckStay() {
  if (!isStayTrap)
    Sink();
  else
    currentState = State::SecondState;
}

void Spike2::Sink() {
  currentState = State::None;
  TrapParts::Play(skeletonAnimation, 0, deactive, false);
}

}  // namespace game

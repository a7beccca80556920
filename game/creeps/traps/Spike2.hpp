#pragma once
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "game/creeps/traps/Trap.hpp"

namespace game {

// Pop-up spikes: rise when the mecha steps in, hit while it stays, sink once it has left.
class Spike2 : public Trap {
 public:
  enum class State { None = 0, FirstState = 1, SecondState = 2 };  // sunk, rising or just hit, ready

  // Template data.
  std::string idle = "idle", active = "active", deactive = "deactive";
  AudioClip activeSpikeAudio;

  State currentState = State::None;
  bool isStayTrap = false;  // the mecha is inside

  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerStay2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

 protected:
  void OnAwake() override;

 private:
  Routine Rise();
  // After each hit's interval: sink when the mecha has left, else wait for the next contact.
  void CheckStay();
  void Sink();
};

}  // namespace game

#pragma once
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "game/creeps/traps/Trap.hpp"

namespace game {

// A mine: a touch arms it; after its fuse it blasts (a push and the damage) and is removed.
class Mine1 : public Trap {
 public:
  static constexpr float kPushPower = 5;

  // Template data.
  std::string push = "push", idle = "idle", warning = "warning", attack = "attack";
  AudioClip mineActiveAudio, mineExplosionAudio;

  float delayTime = 0;         // the fuse
  bool isPush = false;         // armed
  Handle<GameObject> boxMine;  // the blast: the first child of the mine's object, hidden until then

  void OnTriggerEnter2D(Collider2D& other) override;
  // The blast reached the mecha's collider.
  void CollisonPlayer(Collider2D& other);

 protected:
  void OnAwake() override;

 private:
  Routine Blast();
};

}  // namespace game

#pragma once
#include <array>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/physics/RaycastHit2D.hpp"
#include "game/creeps/Drone1.hpp"

namespace game {

// The shooting drone: patrols like the patrol drone (on screen or off, without the pause) until
// one of its two horizontal rays meets the mecha; then it stops, faces it and fires two straight
// shots at once every reload.
class Drone2 : public Drone1 {
 public:
  static constexpr float kShotSpeed = 7;

  AudioClip audioAttack;
  std::string attack = "attack";
  bool isMoving = false;  // the run animation is playing
  Handle<GameObject> centerPoint;  // where the rays start
  Handle<GameObject> pos1, pos2;   // the two muzzles

 protected:
  void AddMoreOnStart() override;
  void MovingAttack() override;

 private:
  Routine Shooting();
  void Fire(const GameObject* muzzle);
  void PlayLoop(const std::string& animation);

  float waitTime = 0;  // the reload
  std::array<RaycastHit2D, 1> result{};  // made once: the step allocates nothing
};

}  // namespace game

#pragma once
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class SkeletonAnimation;

namespace game {

// The line of ice the freezing slam raises where the walrus stands: it appears, stays timeExist
// seconds and melts, hurting the mecha on each entry.
class IceLineController : public Behaviour {
 public:
  Handle<SkeletonAnimation> skeletonAnimation;
  float timeExist = 5;
  std::string animAppear, animIdle, animDisappear;
  AudioClip ac_Ice_1, ac_Ice_2, ac_Ice_3, ac_Ice_4;

  // Starts a run of the line beside any that runs; the first to end hides it.
  void AppearIceLine();

  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  Routine DelayRun();
};

}  // namespace game

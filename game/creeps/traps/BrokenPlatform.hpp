#pragma once
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class AudioSource;
class BoxCollider2D;
class SkeletonAnimation;

namespace game {

// A crumbling platform: gives way a moment after the mecha steps on it and comes back later.
// It has no stats and no level.
class BrokenPlatform : public Behaviour {
 public:
  // Template data.
  std::string animIdle = "idle", animAppear = "appear", animDisappear = "disappear";
  AudioClip audioBroken;
  Handle<BoxCollider2D> boxUnderPlatform;  // the solid surface the mecha stands on
  float timeBreak = 1;
  float timeDelayAppear = 5;

  Handle<AudioSource> fxSound;
  Handle<SkeletonAnimation> skeletonAnimation;
  Handle<BoxCollider2D> boxCollider;  // the trigger that notices the mecha
  bool isBreak = false;               // breaking or broken

  // Starts the break.
  void ActionBreak();

  void Awake() override;
  void OnEnable() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  Routine Break();
  void SetSolid(bool solid);
};

}  // namespace game

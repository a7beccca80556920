#pragma once
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

class AudioSource;
class SkeletonAnimation;

namespace game {

class PlayerController;

// A bounce pad: launches the mecha the way it points. It has no stats and no level.
class Springs : public Behaviour {
 public:
  static constexpr float kPushWait = 0.1f;
  static constexpr float kUpSpeed = 20;
  static constexpr Vector2 kSideVelocity{30, 3};     // thrown right; mirrored for left
  static constexpr float kSideFreezeSeconds = 0.5f;  // real time
  static constexpr float kRestSeconds = 1.4f;

  // Template data.
  std::string idle = "idle", push = "push", pushIdle = "push_idle", HoldBack = "hold_back";
  AudioClip springAudio;

  Handle<SkeletonAnimation> skeletonAnimation;
  Handle<AudioSource> fxSound;
  bool isPush = false;  // a launch is running
  float rotate = 0;     // quarter turns about z: 0 up, 1 left, 2 down, 3 right
  Seconds waitPush{kPushWait};

  // The mecha's collider stays in the pad's trigger.
  void CollisonWithPlayer(Collider2D& other);

  void Start() override;

 private:
  Routine Launch(Handle<PlayerController> mecha);
};

}  // namespace game

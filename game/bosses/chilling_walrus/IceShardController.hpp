#pragma once
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class SkeletonAnimation;

namespace game {

class IceShard_Object;

// A falling ice shard: it falls under gravity, hurts the mecha it passes through, and breaks on
// the ground, then goes back to its pool.
class IceShardController : public Behaviour {
 public:
  IceShard_Object* iceShard_Object = nullptr;
  Handle<SkeletonAnimation> skeletonAnimation;  // the break effect
  std::string animBreak;
  AudioClip ac_Ice_1, ac_Ice_2, ac_Ice_3, ac_Ice_4;

  void OnEnable() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  void RandomSound();
  void ReturnToPool();
  Routine DelayBreak();
};

}  // namespace game

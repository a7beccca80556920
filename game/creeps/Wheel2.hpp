#pragma once
#include "engine/core/Event.hpp"
#include "game/creeps/Wheel1.hpp"

class TrackEntry;
struct AnimationEvent;

namespace game {

// The hopping mine wheel: chases like the mine wheel but, within 2 units, hops up and slams,
// then rolls on; it outlives its attacks.
class Wheel2 : public Wheel1 {
 public:
  static constexpr float kHopHeight = 1;
  static constexpr float kHopSeconds = 0.5f;
  static constexpr float kAttackLockSeconds = 1;

  // The slam's trigger, on while the slam plays.
  Handle<Collider2D> slam;

 protected:
  void AddMoreOnStart() override;
  void Explosion() override;

 private:
  void OnAnimationEvent(TrackEntry& entry, const AnimationEvent& event);

  Subscription onEvent_;
};

}  // namespace game

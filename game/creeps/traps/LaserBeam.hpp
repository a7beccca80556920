#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"

class Collider2D;
class Renderer;
class SkeletonAnimation;
class TrackEntry;

namespace game {

// Part of the laser's template, as its art would be: the beam (its trigger and its look) is out
// only while the laser's skeleton plays the beam's animation on track 0.
class LaserBeam : public Behaviour {
 public:
  Handle<SkeletonAnimation> skeleton;
  std::string shownWhile;
  Handle<Collider2D> beam;
  Handle<Renderer> look;

  void Awake() override;

 private:
  void Show(bool shown);
  void OnAnimationStart(TrackEntry& entry);

  Subscription onStart_;
};

}  // namespace game

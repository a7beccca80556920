#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/tween/Tweens.hpp"

// A path tween set up on a template (a patrolling creep): the waypoints, lap time and looping
// are fields; the tween is made at the component's first frame (or when game code first
// reaches it) and starts from where the object is then. Game code changes its speed, pauses
// and plays it (or by id).
class TweenPath : public Behaviour {
 public:
  std::vector<Vector2> waypoints;
  float duration = 1;
  int loops = -1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Linear;
  bool closed = false;
  bool relative = true;  // waypoints are offsets from the start, as a template cannot know its place
  Space space = Space::World;
  std::string id;
  bool autoPlay = true;

  void Start() override;
  void OnDestroy() override;

  Tween& tween();
  void SetId(std::string newId);
  void SetTimeScale(float scale) { tween().SetTimeScale(scale); }
  void Play() { tween().Play(); }
  void Pause() { tween().Pause(); }

 private:
  Tween tween_;
};

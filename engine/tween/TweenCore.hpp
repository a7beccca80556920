#pragma once
// Internal to engine/tween: the timeline every tween kind shares. Game code uses Tween.hpp.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tween.hpp"

class GameObject;

class TweenCore {
 public:
  TweenCore();
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // ---- settings ----
  float duration = 0;  // one loop, seconds
  float delay = 0;
  int loops = 1;  // -1: for ever
  LoopType loopType = LoopType::Restart;
  Ease ease;
  float easeParameter = -1;
  float easePeriod = 0;
  float timeScale = 1;
  std::string id;
  bool realTime = false;
  bool autoKill = true;
  // The object it acts on (killed by target; stops quietly when it goes) and an object whose
  // life it is linked to (the owner of its callbacks).
  const GameObject* target = nullptr;
  std::weak_ptr<LifeToken> targetLife;
  bool linked = false;
  std::weak_ptr<LifeToken> linkLife;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // ---- state ----
  bool playing = true;
  bool killed = false;
  bool started = false;
  bool completed = false;
  bool nested = false;  // a part of a sequence, played by it
  double elapsed = 0;   // on its timeline, delay included
  int completedLoops = 0;
  std::int64_t createdFrame = 0;

  bool Forever() const { return loops < 0; }
  // Delay plus every loop; a very large number for a tween that repeats for ever.
  double FullDuration() const;
  virtual bool TargetsAlive() const;

  // Moves to a point of the timeline. Going forward it passes every loop end and fires the
  // callbacks on the way; going back it only sets the value.
  void Goto(double time);
  // To the end (the end of the loop under way for one that repeats for ever), firing complete.
  void Complete();
  // Complete() asked for by game code: a tween whose target is gone is only dropped, and a
  // completed one is killed unless auto-kill is off.
  void CompleteByRequest();
  // Back to the start, playing.
  void Restart();
  void Kill(bool complete);

 protected:
  // Once, when it first leaves its delay: takes the start values.
  virtual void Startup() {}
  // Sets the value for an eased progress of one loop.
  virtual void Apply(float eased) = 0;
  // A Restart loop begins again (a sequence rewinds its parts).
  virtual void LoopRestarted() {}

 private:
  void ApplyProgress(int loop, float raw);
};

#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Ease.hpp"

class TweenCore;
class Component;
class GameObject;
class Object;

// Restart starts each loop again; Yoyo plays every other loop backwards.
enum class LoopType { Restart, Yoyo };

// A handle to a running tween (made by Tweens). Copies refer to the same tween; an empty
// handle, or one whose tween has been killed, ignores every call. Settings are meant to be
// chained right after the tween is made: it starts in the next frame.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

  // parameter: overshoot (back), amplitude (elastic) or number of flashes; period: elastic.
  Tween& SetEase(Ease ease, float parameter = -1, float period = 0);
  Tween& SetDelay(float seconds);
  // loops: -1 for ever. Restart starts each loop again; Yoyo plays every other loop backwards.
  Tween& SetLoops(int loops, LoopType type);
  Tween& SetLoops(int loops);
  Tween& SetId(std::string id);
  // The object it acts on (tweens of a transform or a component have it already): killed by
  // target, and stopped quietly when that object goes.
  Tween& SetTarget(const GameObject& object);
  Tween& SetTarget(const Component& component);
  // Also stops quietly when this object goes: link a tween to the owner of its callbacks.
  Tween& SetLink(const Object& object);
  // Real time plays on while the game's time scale is 0.
  Tween& SetRealTime(bool realTime = true);
  // Playback speed factor.
  Tween& SetTimeScale(float scale);
  // Kept after it completes (so it can be restarted) when false.
  Tween& SetAutoKill(bool autoKill);
  Tween& OnStart(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  // At the end of every loop.
  Tween& OnStepComplete(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnKill(std::function<void()> callback);

  void Play();
  void Pause();
  void Restart();
  // Jumps to the end and fires complete (for a tween that repeats for ever: the end of the
  // loop under way); it is then killed unless auto-kill is off.
  void Complete();
  // Stops it; with complete, it first jumps to the end and fires complete.
  void Kill(bool complete = false);

  bool valid() const { return core_ != nullptr; }
  bool IsActive() const;  // made and not killed
  bool IsPlaying() const;
  bool IsComplete() const;
  float Elapsed() const;   // delay included
  float Duration() const;  // one loop
  int CompletedLoops() const;
  const std::string& id() const;
  bool operator==(const Tween& o) const { return core_ == o.core_; }

  const std::shared_ptr<TweenCore>& core() const { return core_; }

 protected:
  std::shared_ptr<TweenCore> core_;
};

// A timeline of tweens and callbacks, played as one tween. Parts are added before it starts
// (the frame it is made); a tween placed in a sequence is played only by it.
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}

  // After everything appended so far.
  Sequence& Append(const Tween& tween);
  // At the start of the part appended last.
  Sequence& Join(const Tween& tween);
  // At a time from the sequence's start.
  Sequence& Insert(float at, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float at, std::function<void()> callback);
};

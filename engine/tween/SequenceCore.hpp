#pragma once
// Internal to engine/tween: the timeline of a sequence. Game code uses Sequence in Tween.hpp.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.hpp"

class SequenceCore : public TweenCore {
 public:
  SequenceCore();

  // Each returns false (and logs) when the part cannot join: the sequence has started, or the
  // tween is already playing, killed or part of another sequence.
  bool Insert(float at, std::shared_ptr<TweenCore> tween);
  bool Append(std::shared_ptr<TweenCore> tween);
  bool Join(std::shared_ptr<TweenCore> tween);
  bool AppendInterval(float seconds);
  bool InsertCallback(float at, std::function<void()> callback);
  bool AppendCallback(std::function<void()> callback) { return InsertCallback(end_, std::move(callback)); }

  bool TargetsAlive() const override;

 protected:
  void Apply(float eased) override;
  void LoopRestarted() override;

 private:
  struct Part {
    float at;
    std::shared_ptr<TweenCore> tween;  // null for a callback
    std::function<void()> callback;
  };
  bool CanChange(const TweenCore* tween) const;
  void Place(Part part);

  std::vector<Part> parts_;  // by start time, then by the order they were added
  float end_ = 0;            // where Append puts the next part
  float lastAt_ = 0;         // where the last appended part started (for Join)
  double position_ = -1;     // last time applied; below 0 before the first
};

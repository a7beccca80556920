#pragma once
// Internal to engine/tween: the kinds of tween that set one value. Made by Tweens.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/tween/TweenCore.hpp"

namespace tween_detail {
inline float Mix(float a, float b, float t) {
  return a + (b - a) * t;
}
inline Vector2 Mix(Vector2 a, Vector2 b, float t) {
  return a + (b - a) * t;
}
inline Color Mix(Color a, Color b, float t) {
  return Color::Lerp(a, b, t);
}
}  // namespace tween_detail

// From the value the getter gives when the tween starts to an end value.
template <typename T>
class ValueTweener : public TweenCore {
 public:
  ValueTweener(std::function<T()> getter, std::function<void(T)> setter, T end)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

 protected:
  void Startup() override {
    start_ = getter_ ? getter_() : T{};
    end_ = EndFor(start_);
  }
  void Apply(float eased) override {
    if (setter_) setter_(tween_detail::Mix(start_, end_, eased));
  }
  // Lets a kind pick its end from the start (the short way round of a rotation).
  virtual T EndFor(T /*start*/) { return end_; }

  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T start_{};
  T end_;
};

// Turns to an angle; the short way round unless told to go the whole way.
class RotateTweener : public ValueTweener<float> {
 public:
  RotateTweener(std::function<float()> getter, std::function<void(float)> setter, float end, bool shortWay)
      : ValueTweener(std::move(getter), std::move(setter), end), shortWay_(shortWay) {}

 protected:
  float EndFor(float start) override;

 private:
  bool shortWay_;
};

// Arcs to a point: the straight move plus a parabola of `power` height per jump.
class JumpTweener : public TweenCore {
 public:
  JumpTweener(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float power,
              int jumps);

 protected:
  void Startup() override { start_ = getter_(); }
  void Apply(float eased) override;

 private:
  std::function<Vector2()> getter_;
  std::function<void(Vector2)> setter_;
  Vector2 start_, end_;
  float power_;
  int jumps_;
};

// Along straight segments through waypoints at constant speed, from where it starts.
class PathTweener : public TweenCore {
 public:
  PathTweener(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
              std::vector<Vector2> waypoints, bool closed, bool relative);

 protected:
  void Startup() override;
  void Apply(float eased) override;

 private:
  std::function<Vector2()> getter_;
  std::function<void(Vector2)> setter_;
  std::vector<Vector2> waypoints_;
  bool closed_, relative_;
  std::vector<Vector2> points_;
  std::vector<float> lengths_;  // from the start to each point
};

// Types a text out character by character; rich text tags appear whole.
class TextTweener : public TweenCore {
 public:
  TextTweener(std::function<void(const std::string&)> setter, std::string text);

 protected:
  void Apply(float eased) override;

 private:
  std::function<void(const std::string&)> setter_;
  std::string text_;
  std::vector<std::size_t> visibleEnds_;  // byte end of each visible character
  std::string shown_;
  int shownCount_ = -1;
};

/*
 * Turns eased progress into rotations, jumps, paths and typed text. Startup captures what Apply
 * later reads, so it has to run first; text has no start value and is indexed in its constructor
 * instead. What Apply sets depends on the progress given, not on the step before, so the timeline
 * can jump or run backwards.
 */
#include "engine/tween/Tweeners.hpp"

#include <cmath>

// From 350 to 10, fmod gives -340, which becomes 20, so the end is 370 and the turn goes on
// through 360.
float RotateTweener::EndFor(float start) {
  if (!shortWay_) return end_;
  float delta = std::fmod(end_ - start, 360.0f);
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  return start + delta;
}

JumpTweener::JumpTweener(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                         float power, int jumps)
    : getter_(std::move(getter)),
      setter_(std::move(setter)),
      end_(end),
      power_(power),
      jumps_(jumps < 1 ? 1 : jumps) {}

void JumpTweener::Apply(float eased) {
  const float s = eased * static_cast<float>(jumps_);
  float f = s - std::floor(s);
  // An ease that overshoots 1 would otherwise begin another arc.
  if (eased >= 1) f = 0;  // landed
  Vector2 p = Vector2::Lerp(start_, end_, eased);
  // 4f(1 - f) peaks at 1 when f is 0.5: with 2 jumps, eased 0.25 gives the full height.
  p.y += power_ * 4 * f * (1 - f);
  setter_(p);
}

PathTweener::PathTweener(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                         std::vector<Vector2> waypoints, bool closed, bool relative)
    : getter_(std::move(getter)),
      setter_(std::move(setter)),
      waypoints_(std::move(waypoints)),
      closed_(closed),
      relative_(relative) {}

void PathTweener::Startup() {
  const Vector2 start = getter_();
  points_.clear();
  points_.push_back(start);
  // Each offset counts from the start, not from the waypoint before it.
  for (Vector2 w : waypoints_) points_.push_back(relative_ ? start + w : w);
  if (closed_ && points_.size() > 1) points_.push_back(start);
  lengths_.assign(points_.size(), 0);
  for (std::size_t i = 1; i < points_.size(); ++i)
    lengths_[i] = lengths_[i - 1] + Vector2::Distance(points_[i - 1], points_[i]);
}

void PathTweener::Apply(float eased) {
  // No waypoints, or all of them on the start: there is no length to divide up.
  if (points_.size() < 2 || lengths_.back() <= 0) {
    if (!points_.empty()) setter_(points_.back());
    return;
  }
  const float along = eased * lengths_.back();
  // With lengths 0, 3, 7 and eased 0.5, along is 3.5, so i ends at 2 and t is 0.5 / 4.
  std::size_t i = 1;
  while (i + 1 < points_.size() && lengths_[i] < along) ++i;
  const float segment = lengths_[i] - lengths_[i - 1];
  const float t = segment > 0 ? (along - lengths_[i - 1]) / segment : 1;
  setter_(Vector2::Lerp(points_[i - 1], points_[i], t));
}

TextTweener::TextTweener(std::function<void(const std::string&)> setter, std::string text)
    : setter_(std::move(setter)), text_(std::move(text)) {
  for (std::size_t i = 0; i < text_.size();) {
    // A '<' that is never closed counts as an ordinary character.
    if (text_[i] == '<') {
      std::size_t close = text_.find('>', i);
      if (close != std::string::npos) {
        i = close + 1;
        continue;
      }
    }
    // One UTF-8 character: a lead byte and its continuation bytes.
    std::size_t j = i + 1;
    while (j < text_.size() && (static_cast<unsigned char>(text_[j]) & 0xC0) == 0x80) ++j;
    visibleEnds_.push_back(j);
    i = j;
  }
}

void TextTweener::Apply(float eased) {
  const int count = static_cast<int>(visibleEnds_.size());
  // The small addition keeps a product just under a whole number from losing a character.
  int n = static_cast<int>(std::floor(Mathf::Clamp01(eased) * static_cast<float>(count) + 1e-4f));
  if (n > count) n = count;
  if (n == shownCount_) return;
  shownCount_ = n;
  if (n == 0) {
    shown_.clear();
  } else {
    std::size_t end = visibleEnds_[static_cast<std::size_t>(n - 1)];
    // Tags right after the last shown character (closing ones) come with it.
    while (end < text_.size() && text_[end] == '<') {
      std::size_t close = text_.find('>', end);
      if (close == std::string::npos) break;
      end = close + 1;
    }
    shown_.assign(text_, 0, end);
  }
  setter_(shown_);
}

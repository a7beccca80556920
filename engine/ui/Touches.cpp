/*
 * Turns pointer events into per-frame touch states. Down, Move and Up stamp a finger with the
 * frame in which the change is to be seen, and the readers compare those stamps with the current
 * frame. Reading does not consume a state, so several readers in one frame agree.
 */
#include "engine/ui/Touches.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"

namespace {
// Changes made between frames belong to the next one.
std::int64_t NextFrame() {
  return Time::frameCount() + 1;
}
}  // namespace

// Drops fingers whose Ended frame has passed and holds back those not yet due. The pointers go
// into fingers_, so they must not be kept across a later Down or Reset.
void Touches::Collect(std::vector<const Finger*>& out) {
  const std::int64_t now = Time::frameCount();
  std::erase_if(fingers_, [now](const Finger& f) { return f.upFrame >= 0 && f.upFrame < now; });
  for (const Finger& f : fingers_)
    if (f.downFrame <= now) out.push_back(&f);
}

int Touches::touchCount() {
  std::vector<const Finger*> live;
  Collect(live);
  return static_cast<int>(live.size());
}

Touch Touches::GetTouch(int index) {
  std::vector<const Finger*> live;
  Collect(live);
  if (index < 0 || index >= static_cast<int>(live.size())) return {};
  const Finger& f = *live[static_cast<std::size_t>(index)];
  const std::int64_t now = Time::frameCount();
  Touch t{f.id, f.position, f.moveFrame == now ? f.delta : Vector2{}, TouchPhase::Stationary};
  if (f.downFrame == now)
    t.phase = TouchPhase::Began;
  else if (f.upFrame == now)
    t.phase = TouchPhase::Ended;
  else if (f.moveFrame == now)
    t.phase = TouchPhase::Moved;
  return t;
}

bool Touches::GetPointerDown() {
  std::vector<const Finger*> live;
  Collect(live);
  // The front is the longest-held finger, so a second finger going down does not count.
  return !live.empty() && live.front()->downFrame == Time::frameCount();
}

void Touches::Down(int id, Vector2 position) {
  std::erase_if(fingers_, [id](const Finger& f) { return f.id == id; });
  fingers_.push_back({id, position, {}, NextFrame()});
}

void Touches::Move(int id, Vector2 position) {
  for (Finger& f : fingers_) {
    if (f.id != id || f.upFrame >= 0) continue;
    const std::int64_t frame = std::max(NextFrame(), f.downFrame);
    // Moves meant for the same frame add up: 5 and then 3 pixels give 8. An older delta is
    // dropped.
    f.delta = (f.moveFrame == frame ? f.delta : Vector2{}) + (position - f.position);
    f.position = position;
    f.moveFrame = frame;
  }
}

void Touches::Up(int id, Vector2 position) {
  for (Finger& f : fingers_) {
    if (f.id != id || f.upFrame >= 0) continue;
    // The final position is stored without touching the delta.
    f.position = position;
    // A finger seen going down must also be seen staying down for that frame.
    f.upFrame = std::max(NextFrame(), f.downFrame + 1);
  }
}

void Touches::Reset() {
  fingers_.clear();
}

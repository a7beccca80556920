#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;  // movement during this frame
  TouchPhase phase = TouchPhase::Began;
};

// The touches of this frame, for code that reads fingers each frame (pinch zoom, drawing in the
// editor). Like the virtual buttons, a finger that goes down, moves or lifts between frames is
// seen so by every reader of the next frame; a tap that begins and ends between two frames
// shows Began in one frame and Ended in the next. The event system feeds it.
class Touches {
 public:
  static int touchCount();
  static Touch GetTouch(int index);
  // The primary pointer (the first finger or the mouse button) went down this frame.
  static bool GetPointerDown();

  static void Down(int id, Vector2 position);
  static void Move(int id, Vector2 position);
  static void Up(int id, Vector2 position);
  static void Reset();

 private:
  struct Finger {
    int id;
    Vector2 position;
    Vector2 delta;
    std::int64_t downFrame;
    std::int64_t moveFrame = -1;
    std::int64_t upFrame = -1;
  };
  static void Collect(std::vector<const Finger*>& out);
  static inline std::vector<Finger> fingers_;
};

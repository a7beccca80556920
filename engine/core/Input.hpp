#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.hpp"

// Named virtual buttons and axes. On-screen buttons, the desktop keyboard map and tests all
// press the same names; a press or release takes effect at the start of the next frame, so
// "down this frame" and "up this frame" are seen by every reader of that frame.
class Input {
 public:
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name) { return GetAxis(name); }

  static void Press(std::string_view name);
  static void Release(std::string_view name);
  static void SetAxis(std::string_view name, float value);

  // The pointer (touch or mouse) in screen pixels.
  static Vector2 pointerPosition() { return pointer_; }
  static void SetPointerPosition(Vector2 p) { pointer_ = p; }

  static void Reset();

 private:
  friend class Engine;
  static void BeginFrame(std::int64_t frame);

  struct ButtonState {
    bool held = false;
    std::int64_t downFrame = -1;
    std::int64_t upFrame = -1;
  };
  struct Change {
    std::string name;
    bool pressed;
  };
  static inline std::unordered_map<std::string, ButtonState> buttons_;
  static inline std::unordered_map<std::string, float> axes_;
  static inline std::vector<Change> pending_;
  static inline std::int64_t frame_ = 0;
  static inline Vector2 pointer_;
};

/*
 * Keeps button changes in a queue until BeginFrame applies them in order and stamps each with the
 * frame number. The button queries compare those stamps with the current frame, so their answers
 * hold for the whole frame.
 */
#include "engine/core/Input.hpp"

namespace {
template <typename Map>
auto Lookup(Map& map, std::string_view name) {
  return map.find(std::string(name));
}
}  // namespace

bool Input::GetButton(std::string_view name) {
  auto it = Lookup(buttons_, name);
  // The downFrame test keeps a quick tap visible: with a press and a release both queued before
  // frame 10, held is already false, yet all three button queries answer true in frame 10.
  return it != buttons_.end() && (it->second.held || it->second.downFrame == frame_);
}

bool Input::GetButtonDown(std::string_view name) {
  auto it = Lookup(buttons_, name);
  return it != buttons_.end() && it->second.downFrame == frame_;
}

bool Input::GetButtonUp(std::string_view name) {
  auto it = Lookup(buttons_, name);
  return it != buttons_.end() && it->second.upFrame == frame_;
}

float Input::GetAxis(std::string_view name) {
  auto it = Lookup(axes_, name);
  return it == axes_.end() ? 0.0f : it->second;
}

void Input::Press(std::string_view name) {
  pending_.push_back({std::string(name), true});
}
void Input::Release(std::string_view name) {
  pending_.push_back({std::string(name), false});
}
// Unlike buttons, an axis changes at once, without waiting for BeginFrame.
void Input::SetAxis(std::string_view name, float value) {
  axes_[std::string(name)] = value;
}

void Input::BeginFrame(std::int64_t frame) {
  frame_ = frame;
  for (const Change& change : pending_) {
    ButtonState& state = buttons_[change.name];
    // A repeated press of a held button is ignored, so it gives no second "down".
    if (change.pressed && !state.held) {
      state.held = true;
      state.downFrame = frame;
    } else if (!change.pressed && state.held) {
      state.held = false;
      state.upFrame = frame;
    }
  }
  pending_.clear();
}

void Input::Reset() {
  buttons_.clear();
  axes_.clear();
  pending_.clear();
  frame_ = 0;
  pointer_ = {};
}

#pragma once

class CanvasGroup;

namespace game::Toast {

// How long a warning toast takes to fade away.
inline constexpr float kSeconds = 2.0f;

// Plays a warning toast (its animator's "Play"): shown at once, then faded out in game time; a
// new message restarts the fade, so a toast never stays up.
void Play(CanvasGroup& toast, float seconds = kSeconds);

}  // namespace game::Toast

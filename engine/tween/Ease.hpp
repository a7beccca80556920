#pragma once

// Easing curves: each maps the progress of a tween (0 to 1) to the progress of its value.
// Every curve starts at 0 and ends at 1, except the flashes: they go to the end value and back
// `count` times (the ease parameter), ending at the end value for an odd count and at the start
// for an even one.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Flash,
  InFlash,
  OutFlash,
  InOutFlash,
};

namespace Easing {
// The back curves' overshoot, the elastic curves' amplitude, the number of flashes.
inline constexpr float kDefaultOvershoot = 1.70158f;
// The elastic curves' period (the fraction of the tween one oscillation takes).
inline constexpr float kDefaultPeriod = 0.3f;

// parameter: overshoot (back), amplitude (elastic, at least 1) or count (flash, at least 1);
// a negative value takes the curve's default. period: elastic only; 0 or less takes the default.
float Evaluate(Ease ease, float t, float parameter = -1, float period = 0);
}  // namespace Easing

/*
 * Turns tween progress into eased progress with pure functions that keep no state. Evaluate clamps
 * the time, fills in default parameters and picks the formula. Most of the families are written
 * once in their "in" form, from which Out and InOut derive the others by mirroring; bounce and
 * elastic start from the "out" form instead.
 */
#include "engine/tween/Ease.hpp"

#include <cmath>

#include "engine/core/Math.hpp"

namespace {
constexpr float kPi = Mathf::Pi;

// Four parabolas with their low points at 0, 0.75, 0.9375 and 0.984375. They meet at 1: at t =
// 1/2.75 the first gives 7.5625 / 2.75² = 1, and the second starts there with 0.25 + 0.75.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float Elastic(float t, float amplitude, float period) {
  // Out form: overshoots the end and settles.
  if (t <= 0) return 0;
  // The decaying wave has not quite died out at 1, so the end value is given outright.
  if (t >= 1) return 1;
  // Below 1, 1 / a would leave the range of asin and give NaN.
  const float a = amplitude < 1 ? 1 : amplitude;
  // Shifts the wave so that the sine is -1 / a at t = 0, which makes the result start at exactly
  // 0.
  const float s = period / (2 * kPi) * std::asin(1 / a);
  return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / period) + 1;
}

// Squeezes the curve into the first half and its mirror image into the second; both give 0.5 in
// the middle. InQuad at 0.75 gives 1 - 0.25 / 2 = 0.875.
float InOut(float (*in)(float), float t) {
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}
float Out(float (*in)(float), float t) {
  return 1 - in(1 - t);
}

float InSine(float t) {
  return 1 - std::cos(t * kPi / 2);
}
float InQuad(float t) {
  return t * t;
}
float InCubic(float t) {
  return t * t * t;
}
float InQuart(float t) {
  return t * t * t * t;
}
float InQuint(float t) {
  return t * t * t * t * t;
}
float InExpo(float t) {
  // The power alone would start at 2^-10, about 0.001, instead of 0.
  return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
}
float InCirc(float t) {
  return 1 - std::sqrt(1 - t * t);
}
float InBounce(float t) {
  return 1 - OutBounce(1 - t);
}

// Splits the time into n equal legs, odd-numbered ones (counting from 0) running backwards. With
// count 3 and t = 0.4, s is 1.2: leg 1, 0.2 of the way, so a linear curve gives 0.8.
float Flash(float t, float count, float (*curve)(float)) {
  const int n = count < 1 ? 1 : static_cast<int>(std::lround(count));
  const float s = t * static_cast<float>(n);
  int k = static_cast<int>(std::floor(s));
  // At t = 1 the floor gives n; this keeps the end in the last leg, at its full length.
  if (k >= n) k = n - 1;
  if (k < 0) k = 0;
  const float e = curve(Mathf::Clamp01(s - static_cast<float>(k)));
  return k % 2 == 0 ? e : 1 - e;
}
float Identity(float t) {
  return t;
}
float OutQuad(float t) {
  return Out(InQuad, t);
}
float InOutQuad(float t) {
  return InOut(InQuad, t);
}
}  // namespace

float Easing::Evaluate(Ease ease, float t, float parameter, float period) {
  t = Mathf::Clamp01(t);
  // For the back curves only; elastic and flash test the parameter themselves, as their default is
  // 1.
  const float p = parameter < 0 ? kDefaultOvershoot : parameter;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return InSine(t);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return InQuad(t);
    case Ease::OutQuad:
      return OutQuad(t);
    case Ease::InOutQuad:
      return InOutQuad(t);
    case Ease::InCubic:
      return InCubic(t);
    case Ease::OutCubic:
      return Out(InCubic, t);
    case Ease::InOutCubic:
      return InOut(InCubic, t);
    case Ease::InQuart:
      return InQuart(t);
    case Ease::OutQuart:
      return Out(InQuart, t);
    case Ease::InOutQuart:
      return InOut(InQuart, t);
    case Ease::InQuint:
      return InQuint(t);
    case Ease::OutQuint:
      return Out(InQuint, t);
    case Ease::InOutQuint:
      return InOut(InQuint, t);
    case Ease::InExpo:
      return InExpo(t);
    case Ease::OutExpo:
      return t >= 1 ? 1 : Out(InExpo, t);
    case Ease::InOutExpo:
      return t <= 0 ? 0 : (t >= 1 ? 1 : InOut(InExpo, t));
    case Ease::InCirc:
      return InCirc(t);
    case Ease::OutCirc:
      return Out(InCirc, t);
    case Ease::InOutCirc:
      return InOut(InCirc, t);
    case Ease::InElastic: {
      const float a = parameter < 0 ? 1 : parameter;
      return 1 - Elastic(1 - t, a, period > 0 ? period : kDefaultPeriod);
    }
    case Ease::OutElastic: {
      const float a = parameter < 0 ? 1 : parameter;
      return Elastic(t, a, period > 0 ? period : kDefaultPeriod);
    }
    case Ease::InOutElastic: {
      const float a = parameter < 0 ? 1 : parameter;
      const float per = period > 0 ? period : kDefaultPeriod * 1.5f;
      return t < 0.5f ? (1 - Elastic(1 - 2 * t, a, per)) / 2 : (1 + Elastic(2 * t - 1, a, per)) / 2;
    }
    case Ease::InBack:
      // Dips below 0 before it rises: with the default overshoot, t = 0.5 gives about -0.088.
      return t * t * ((p + 1) * t - p);
    case Ease::OutBack: {
      const float u = t - 1;
      return u * u * ((p + 1) * u + p) + 1;
    }
    case Ease::InOutBack: {
      const float s = p * 1.525f;
      if (t < 0.5f) {
        const float u = 2 * t;
        return u * u * ((s + 1) * u - s) / 2;
      }
      const float u = 2 * t - 2;
      return (u * u * ((s + 1) * u + s) + 2) / 2;
    }
    case Ease::InBounce:
      return InBounce(t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? InBounce(2 * t) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::Flash:
      return Flash(t, parameter < 0 ? 1 : parameter, Identity);
    case Ease::InFlash:
      return Flash(t, parameter < 0 ? 1 : parameter, InQuad);
    case Ease::OutFlash:
      return Flash(t, parameter < 0 ? 1 : parameter, OutQuad);
    case Ease::InOutFlash:
      return Flash(t, parameter < 0 ? 1 : parameter, InOutQuad);
  }
  // Reached only by a value outside the enum, which then plays as linear.
  return t;
}

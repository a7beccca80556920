#pragma once
#include <cstdint>

// The clock of the one logic thread. The engine advances it; game code only reads it.
// Inside FixedUpdate and the physics step, deltaTime() is the fixed step.
class Time {
 public:
  static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float fixedDeltaTime() { return fixedDeltaTime_; }
  static void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step > 0 ? step : 0.02f; }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  // Game time since start-up: stands still at time scale 0.
  static double time() { return time_; }
  static double unscaledTime() { return realtime_; }
  static double realtimeSinceStartup() { return realtime_; }
  static std::int64_t frameCount() { return frameCount_; }
  static std::int64_t fixedStepCount() { return fixedStepCount_; }
  static bool inFixedStep() { return inFixedStep_; }
  static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  // A frame longer than this counts as this long, so a stall does not flood the fixed steps.
  static float maximumDeltaTime() { return maximumDeltaTime_; }

 private:
  friend class Engine;
  static void Reset();

  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline float fixedDeltaTime_ = 0.02f;
  static inline float timeScale_ = 1;
  static inline double time_ = 0;
  static inline double realtime_ = 0;
  static inline std::int64_t frameCount_ = 0;
  static inline std::int64_t fixedStepCount_ = 0;
  static inline bool inFixedStep_ = false;
  static inline int targetFrameRate_ = -1;
  static inline float maximumDeltaTime_ = 1.0f / 3.0f;
};

/*
 * Returns the clock to its start-up state but keeps the fixed step length.
 */
#include "engine/core/Time.hpp"

void Time::Reset() {
  deltaTime_ = 0;
  unscaledDeltaTime_ = 0;
  timeScale_ = 1;
  time_ = 0;
  realtime_ = 0;
  frameCount_ = 0;
  fixedStepCount_ = 0;
  inFixedStep_ = false;
  targetFrameRate_ = -1;
}

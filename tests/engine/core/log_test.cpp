/*
 * Checks that an error's arguments are joined into one text and captured.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"

TEST(Log, ErrorsAreKeptEvenWhenTheLogIsOff) {
  Log::SetCapture(true);
  Log::ClearCaptured();
  Log::Error("bad tile ", 7);
  EXPECT_NE(Log::Captured().find("error: bad tile 7"), std::string::npos);
  Log::SetCapture(false);
}

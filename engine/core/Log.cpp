/*
 * Sends each line to the capture buffer, to stderr or to both, depending on two independent
 * switches.
 */
#include "engine/core/Log.hpp"

#include <cstdio>

namespace Log {
namespace {
bool enabled = true;
bool capture = false;
std::string captured;
}  // namespace

void Write(Level level, std::string_view text) {
  const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
  // Capture comes before the enabled test, so captured text includes Info lines that stderr does
  // not get.
  if (capture) {
    captured.append(prefix);
    captured.append(text);
    captured.push_back('\n');
  }
  if (!enabled && level == Level::Info) return;
  // A string_view need not end in a null byte, hence the explicit length.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

void SetEnabled(bool on) {
  enabled = on;
}
bool Enabled() {
  return enabled || capture;
}
void SetCapture(bool on) {
  capture = on;
}
const std::string& Captured() {
  return captured;
}
void ClearCaptured() {
  captured.clear();
}

}  // namespace Log

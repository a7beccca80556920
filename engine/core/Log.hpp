#pragma once
#include <sstream>
#include <string>
#include <string_view>

// The debug log. The game switches it off at the login screen; errors still reach stderr then,
// because a player's lost data must never go unreported.
namespace Log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view text);
void SetEnabled(bool enabled);
bool Enabled();
// Tests read back what was logged.
void SetCapture(bool capture);
const std::string& Captured();
void ClearCaptured();

template <typename... Args>
std::string Concat(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

template <typename... Args>
void Info(const Args&... args) {
  if (Enabled()) Write(Level::Info, Concat(args...));
}
template <typename... Args>
void Warning(const Args&... args) {
  Write(Level::Warning, Concat(args...));
}
template <typename... Args>
void Error(const Args&... args) {
  Write(Level::Error, Concat(args...));
}

}  // namespace Log

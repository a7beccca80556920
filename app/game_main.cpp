/*
 * Turns the command line into options and runs the game, returning 2 for a bad option, 0 after the
 * help text and otherwise the game's own status.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/wiring/GameApp.hpp"

int main(int argc, char** argv) {
  GameOptions options = GameOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!options.error.empty()) {
    std::fprintf(stderr, "%s\n%s", options.error.c_str(), GameOptions::Usage());
    return 2;
  }
  if (options.help) {
    std::printf("%s", GameOptions::Usage());
    return 0;
  }
  return RunGame(options);
}

#pragma once
#include <string>
#include <vector>

// The game program: options, the engine with its systems, the scenes, and the frame loop.
struct GameOptions {
  bool headless = false;
  int frames = -1;    // run this many frames, then stop (headless runs use a fixed 1/60 s clock)
  std::string scene;  // the first scene, "Login" when empty
  bool help = false;
  std::string error;

  static GameOptions Parse(const std::vector<std::string>& args);
  static const char* Usage();
};

int RunGame(const GameOptions& options);

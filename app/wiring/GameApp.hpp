#pragma once
#include <string>
#include <vector>

class Engine;

// The game program: options, the engine with its systems, the scenes, and the frame loop.
struct GameOptions {
  bool headless = false;
  int frames = -1;         // run this many frames, then stop (headless runs use a fixed 1/60 s clock)
  std::string scene;       // the first scene, "Login" when empty
  std::string screenshot;  // after the last frame, write what the window shows as a PNG here
  bool help = false;
  std::string error;

  static GameOptions Parse(const std::vector<std::string>& args);
  static const char* Usage();
};

// The engine systems the game runs with (the event system for the UI, cameras and drawing).
void InstallSystems(Engine& engine);

int RunGame(const GameOptions& options);

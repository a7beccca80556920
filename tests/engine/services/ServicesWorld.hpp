#pragma once
#include "engine/services/Services.hpp"
#include "tests/support/TestWorld.hpp"

// A headless world whose services are fresh local defaults (TestWorld attaches them).
struct ServicesWorld {
  TestWorld world;
  void Step(int frames = 1) { world.Step(frames); }
};

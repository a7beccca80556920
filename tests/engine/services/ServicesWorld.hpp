#pragma once
#include "engine/services/Services.hpp"
#include "tests/support/TestWorld.hpp"

// A headless world whose services are fresh local defaults, delivered by the dispatcher.
struct ServicesWorld {
  TestWorld world;
  ServicesWorld() {
    Services::Reset();
    Services::Attach(world.engine());
  }
  ~ServicesWorld() { Services::Reset(); }
  void Step(int frames = 1) { world.Step(frames); }
};

#pragma once
#include <vector>

#include "engine/core/Object.hpp"

class Engine;
class Renderer;
class Camera;

// Each frame, after the late updates: a renderer whose bounds come into the main camera's view
// reports OnBecameVisible to every behaviour of its object, and OnBecameInvisible when they
// leave it or its object is hidden. A disabled renderer still
// counts by its bounds, so a component that switches it off off-screen can switch it on again. The reports go
// out after the whole scan, so a handler may show, hide, move or destroy objects.
class VisibilityTracker {
 public:
  void Update(Engine& engine);
  static bool Sees(const Camera& camera, const Renderer& renderer);

 private:
  struct Change {
    Handle<Renderer> renderer;
    bool visible;
  };
  std::vector<Renderer*> renderers_;
  std::vector<Change> changes_;
};

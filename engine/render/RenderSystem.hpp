#pragma once
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/render/VisibilityTracker.hpp"

class FollowCamera2D;

// Cameras and drawing in the frame. LateFrame: every follow camera moves (after the late
// updates and the tweens of the frame), then visibility is reported against the main camera.
// EndOfFrame: while presenting (a window is open), the frame is drawn into frame().
class RenderSystem : public EngineSystem {
 public:
  RenderSystem();
  // The engine's render system, added when missing.
  static RenderSystem& Ensure(Engine& engine);

  bool presenting = false;
  const Texture2D& frame() const { return frame_; }
  // Draws what the screen shows now, at the screen's size.
  const Texture2D& DrawNow(const Engine& engine);

  void LateFrame() override;
  void EndOfFrame() override;

 private:
  VisibilityTracker visibility_;
  std::vector<FollowCamera2D*> followers_;  // this frame's cameras, in a list kept between frames
  Texture2D frame_;
};

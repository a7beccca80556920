#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"

class Texture2D;

// An orthographic camera looking at the world from its object's position. Screen pixels have
// their origin at the bottom-left; orthographicSize is half the height of the view in world units.
class Camera : public Behaviour {
 public:
  float orthographicSize = 5;
  // Width over height of the view; 0 takes it from the screen (or the target picture).
  float aspect = 0;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  // Bit i set draws renderers on layer i.
  unsigned cullingMask = 0xFFFFFFFFu;
  int depth = 0;

  // Raised around each render of this camera (screen shakes add and take off an offset there).
  Event<Camera&> onPreRender;
  // The picture just drawn, before onPostRender: image effects change it in place.
  Event<Camera&, Texture2D&> onRenderImage;
  Event<Camera&> onPostRender;

  // The camera tagged "MainCamera", else the first active camera; null when there is none.
  static Camera* main();
  static const std::vector<Camera*>& allCameras() { return cameras_; }

  int pixelWidth() const;
  int pixelHeight() const;
  float Aspect() const;
  // The world rectangle this camera sees.
  Rect ViewRect() const;
  Vector2 ScreenToWorld(Vector2 screen) const;
  Vector2 WorldToScreen(Vector2 world) const;
  // Viewport coordinates: (0, 0) bottom-left to (1, 1) top-right of the view.
  Vector2 WorldToViewport(Vector2 world) const;
  Vector2 ViewportToWorld(Vector2 viewport) const;

  // Draws the world as this camera sees it into target, at the target's size.
  void Render(Texture2D& target);

  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline std::vector<Camera*> cameras_;
  // While rendering into a picture, pixel sizes are the picture's.
  int targetWidth_ = 0;
  int targetHeight_ = 0;
};

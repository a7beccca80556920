// The base preview: the capture camera's picture as a PNG.
#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/PngCodec.hpp"
#include "engine/render/Texture2D.hpp"
#include "game/data/DatabaseManager.hpp"

namespace game {

namespace {
constexpr int kFallbackWidth = 320, kFallbackHeight = 180;
}

Routine DatabaseManager::TakeScreenShoot(Handle<Camera> camera) {
  co_await NextFrame();
  // The handle is resolved only after the wait, so a camera destroyed during that frame comes back
  // null here, and bytes keeps its earlier content.
  Camera* view = camera.Get();
  if (!view) {
    Log::Error("preview: the capture camera is gone; no picture taken");
    co_return;
  }
  // Each side falls back on its own: a view reporting 0 by 720 gives a 320 by 720 picture.
  const int width = view->pixelWidth() > 0 ? view->pixelWidth() : kFallbackWidth;
  const int height = view->pixelHeight() > 0 ? view->pixelHeight() : kFallbackHeight;
  Texture2D picture(width, height);
  view->Render(picture);
  bytes = PngCodec::Encode(picture);
}

}  // namespace game

/*
 * Shows finished frames in an SDL window and turns SDL events into button, axis, pointer and text
 * input. Open must succeed before PumpEvents and Present are of use: it creates the window and
 * renderer and fills the key list that ApplyKey walks. Viewport places the frame for Present, and
 * ToScreen inverts that same placement for the pointer, so a change to one must keep the other in
 * step. Impl owns the SDL objects and frees whatever part of them Open managed to create.
 */
#include "engine/render/DesktopWindow.hpp"

#include "engine/audio/AudioMixer.hpp"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/EventSystem.hpp"

namespace {

constexpr DesktopWindow::KeyBinding kBindings[] = {
    {"Left", "Horizontal", -1}, {"A", "Horizontal", -1}, {"Right", "Horizontal", 1}, {"D", "Horizontal", 1},
    {"Down", "Vertical", -1},   {"S", "Vertical", -1},   {"Up", "Vertical", 1},      {"W", "Vertical", 1},
    {"Space", "Jump", 0},       {"J", "Attack", 0},      {"K", "Dash", 0},           {"L", "Special", 0},
    {"Tab", "ChangeHero", 0},   {"Escape", "Back", 0},
};

struct Bound {
  SDL_Keycode key;
  // Points into the static kBindings table, so it stays valid as long as the program runs.
  const DesktopWindow::KeyBinding* binding;
};

}  // namespace

struct DesktopWindow::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int textureW = 0, textureH = 0;
  std::vector<Bound> keys;
  std::map<SDL_Keycode, bool> held;
  bool mouseDown = false;
  bool textInput = false;
  bool started = false;

  // Children go before parents: SDL frees a renderer's textures along with it, so destroying the
  // texture later would touch freed memory. SDL_Quit comes last because the calls above still need
  // SDL running.
  ~Impl() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    AudioMixer::Close();
    if (started) SDL_Quit();  // also lets go of what SDL opened for us (the desktop bus)
  }

  // Where the frame sits in the window: as large as fits, its shape kept.
  SDL_Rect Viewport() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    // The smaller ratio wins. A 1280 by 720 screen on a 1600 by 1200 output gives min(1.25, 1.67)
    // = 1.25, so a 1600 by 900 picture with bars of 150 above and below.
    const float scale =
        std::min(static_cast<float>(w) / Screen::width(), static_cast<float>(h) / Screen::height());
    const int vw = static_cast<int>(Screen::width() * scale), vh = static_cast<int>(Screen::height() * scale);
    return {(w - vw) / 2, (h - vh) / 2, vw, vh};
  }

  // Window pixels (top-left origin, maybe high-DPI) to screen pixels (bottom-left origin).
  Vector2 ToScreen(int x, int y) const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    const float dpiX = ww > 0 ? static_cast<float>(ow) / ww : 1,
                dpiY = wh > 0 ? static_cast<float>(oh) / wh : 1;
    const SDL_Rect v = Viewport();
    // Take that 1600 by 1200 output behind an 800 by 600 window, where dpi is 2. A click at (400,
    // 75) becomes output pixel (800, 150), then fx 0.5 and fy 0, then screen (640, 720), the top
    // edge. Points over the bars come out beyond the screen's range, not clamped.
    const float fx = (x * dpiX - v.x) / std::max(1, v.w), fy = (y * dpiY - v.y) / std::max(1, v.h);
    return {fx * Screen::width(), (1 - fy) * Screen::height()};
  }

  void ApplyKey(SDL_Keycode key, bool down) {
    // SDL repeats key-down while a key is held; without this test each repeat would press the
    // button again. A release of a key never seen as down also ends here, since a new map entry
    // starts false.
    if (held[key] == down) return;
    held[key] = down;
    for (const Bound& b : keys) {
      if (b.key != key || b.binding->axisValue != 0) continue;
      if (down)
        Input::Press(b.binding->target);
      else
        Input::Release(b.binding->target);
    }
    // An axis is the sum of its held keys, held between -1 and 1.
    std::map<std::string, float> axes;
    for (const Bound& b : keys) {
      if (b.binding->axisValue == 0) continue;
      // The entry is made before the key is tested, so an axis whose keys are all up is still set,
      // to 0. A and D together give 0; A and Left give -2, clamped to -1.
      float& v = axes[b.binding->target];
      if (held[b.key]) v += b.binding->axisValue;
    }
    for (const auto& [name, value] : axes) Input::SetAxis(name, std::clamp(value, -1.0f, 1.0f));
  }
};

const DesktopWindow::KeyBinding* DesktopWindow::Bindings(int& count) {
  count = static_cast<int>(std::size(kBindings));
  return kBindings;
}

DesktopWindow::DesktopWindow() : impl_(std::make_unique<Impl>()) {}

DesktopWindow::~DesktopWindow() = default;

bool DesktopWindow::Open(std::string_view title, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error("window: cannot start the video system: ", SDL_GetError());
    // started is still false here, so the destructor would not make this call.
    SDL_Quit();
    return false;
  }
  impl_->started = true;
  impl_->window = SDL_CreateWindow(std::string(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!impl_->window) {
    Log::Error("window: cannot open a window: ", SDL_GetError());
    return false;
  }
  impl_->renderer = SDL_CreateRenderer(impl_->window, -1, 0);
  if (!impl_->renderer) {
    Log::Error("window: cannot draw into the window: ", SDL_GetError());
    return false;
  }
  // Taken by reference, because the address of b is stored; a copy would leave the pointer
  // dangling.
  for (const KeyBinding& b : kBindings) {
    const SDL_Keycode key = SDL_GetKeyFromName(b.key);
    if (key == SDLK_UNKNOWN)
      Log::Warning("window: unknown key name ", b.key);
    else
      impl_->keys.push_back({key, &b});
  }
  SDL_StopTextInput();
  // The window's game is heard; a machine without a sound device plays silent.
  AudioMixer::Open();
  return true;
}

bool DesktopWindow::PumpEvents(EventSystem* events) {
  // Text arrives as text only while an input field has the focus.
  const bool wantText = events && events->selected();
  // SDL is told only when the wish changes, not on every pump.
  if (wantText != impl_->textInput) {
    impl_->textInput = wantText;
    if (wantText)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        return false;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        if (impl_->textInput && down && events) {
          if (e.key.keysym.sym == SDLK_BACKSPACE) events->Backspace();
          if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) events->Submit();
        }
        // While typing, letters are text, not buttons.
        if (impl_->textInput && down && e.key.keysym.sym != SDLK_ESCAPE) break;
        impl_->ApplyKey(e.key.keysym.sym, down);
        break;
      }
      case SDL_TEXTINPUT:
        if (events) events->TypeText(e.text.text);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && events) {
          impl_->mouseDown = true;
          events->PointerDown(0, impl_->ToScreen(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEBUTTONUP:
        // A release counts only if its press was passed on, so PointerUp is not sent without a
        // PointerDown.
        if (e.button.button == SDL_BUTTON_LEFT && events && impl_->mouseDown) {
          impl_->mouseDown = false;
          events->PointerUp(0, impl_->ToScreen(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        if (events) events->PointerMove(0, impl_->ToScreen(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEWHEEL:
        if (events) {
          int x = 0, y = 0;
          // The wheel event's x and y are scroll amounts, so the pointer's place is asked for
          // separately.
          SDL_GetMouseState(&x, &y);
          events->Scroll(impl_->ToScreen(x, y), static_cast<float>(e.wheel.y));
        }
        break;
      // The loop walks a copy of held because ApplyKey writes to the map itself.
      case SDL_WINDOWEVENT:
        // A window that loses focus must not keep keys held down.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
          for (auto& [key, down] : std::map<SDL_Keycode, bool>(impl_->held))
            if (down) impl_->ApplyKey(key, false);
        break;
      default:
        break;
    }
  }
  return true;
}

void DesktopWindow::Present(const Texture2D& frame) {
  if (!impl_->renderer || frame.empty()) return;
  // The texture is kept between frames and remade only when the frame's size changes. If creation
  // fails it stays null, so the next call tries again.
  if (!impl_->texture || impl_->textureW != frame.width() || impl_->textureH != frame.height()) {
    if (impl_->texture) SDL_DestroyTexture(impl_->texture);
    impl_->texture = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                       frame.width(), frame.height());
    impl_->textureW = frame.width();
    impl_->textureH = frame.height();
    if (!impl_->texture) {
      Log::Error("window: cannot make the frame texture: ", SDL_GetError());
      return;
    }
  }
  // The last argument is the length of a row in bytes, four for each RGBA pixel.
  SDL_UpdateTexture(impl_->texture, nullptr, frame.pixels().data(), frame.width() * 4);
  // Black clears the whole output first, which is what shows as the bars around the frame.
  SDL_SetRenderDrawColor(impl_->renderer, 0, 0, 0, 255);
  SDL_RenderClear(impl_->renderer);
  const SDL_Rect v = impl_->Viewport();
  SDL_RenderCopy(impl_->renderer, impl_->texture, nullptr, &v);
  SDL_RenderPresent(impl_->renderer);
}

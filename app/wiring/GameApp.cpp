/*
 * Parses the game's options, assembles the engine and drives it frame by frame until a frame
 * limit, a quit request or a closed window ends the loop. Systems go in before the scenes are
 * registered, and the first scene's name is checked before it is loaded. Headless runs step a
 * fixed clock as fast as they can, while windowed runs measure real time and sleep to hold the
 * frame rate. A screenshot, if asked for, is drawn after the loop, before services and preferences
 * are shut down.
 */
#include "app/wiring/GameApp.hpp"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "app/wiring/PhysicsDemo.hpp"
#include "app/wiring/ServiceWiring.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/core/Time.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/DesktopWindow.hpp"
#include "engine/render/PngCodec.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Screen.hpp"
#include "engine/services/Services.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/scenes/SceneRegistry.hpp"

namespace {

// An empty encoding counts as a failure, just like a file that cannot be opened; the result
// becomes the program's exit status.
bool WriteScreenshot(const std::string& path, const Texture2D& frame) {
  const std::vector<std::uint8_t> png = PngCodec::Encode(frame);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (png.empty() || !out) {
    Log::Error("cannot write the screenshot to ", path);
    return false;
  }
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
}

std::string KeyList() {
  std::string text = "keys:\n";
  int count = 0;
  const DesktopWindow::KeyBinding* bindings = DesktopWindow::Bindings(count);
  for (int i = 0; i < count; ++i) {
    text += Log::Concat("  ", bindings[i].key, " -> ", bindings[i].target);
    // A nonzero axis value marks a key that pushes an axis, and only its sign is printed: -1 on
    // "Horizontal" reads "-> Horizontal -1".
    if (bindings[i].axisValue != 0) text += Log::Concat(" ", bindings[i].axisValue > 0 ? "+1" : "-1");
    text += "\n";
  }
  return text + "  left mouse button -> touch, mouse wheel -> zoom\n";
}

}  // namespace

// Reports trouble through the error field instead of stopping, so with several bad arguments the
// last one is named. A flag whose value is missing falls through to the same branch: a final
// "--frames" gives "unknown option: --frames".
GameOptions GameOptions::Parse(const std::vector<std::string>& args) {
  GameOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--headless") {
      options.headless = true;
    } else if (a == "--frames" && i + 1 < args.size()) {
      // atoi turns text that is not a number into 0, which runs no frames; a negative number means
      // no limit.
      options.frames = std::atoi(args[++i].c_str());
    } else if (a == "--scene" && i + 1 < args.size()) {
      options.scene = args[++i];
    } else if (a == "--screenshot" && i + 1 < args.size()) {
      options.screenshot = args[++i];
    } else if (a == "--help" || a == "-h") {
      options.help = true;
    } else {
      options.error = "unknown option: " + a;
    }
  }
  return options;
}

const char* GameOptions::Usage() {
  // Static, so the text is built once and the returned pointer stays valid.
  static const std::string text =
      "usage: mechasquad [--headless] [--frames N] [--scene NAME] [--screenshot out.png]\n"
      "  --headless        run without a window on a fixed 1/60 s clock\n"
      "  --frames N        stop after N frames\n"
      "  --scene NAME      start in that scene instead of Login (PhysicsDemo for manual checks)\n"
      "  --screenshot PNG  after the last frame, write what the window shows\n" +
      KeyList();
  return text.c_str();
}

void InstallSystems(Engine& engine) {
  // Physics first, so its exit reports come before drawing.
  if (!engine.GetSystem<PhysicsWorld>()) engine.AddSystem<PhysicsWorld>();
  // Particles collide with what the physics world holds at their point.
  ParticleSystem::SetCollisionQuery([](Vector2 point, int layerMask) -> GameObject* {
    // The cast keeps the mask's bits: -1 becomes 0xFFFFFFFF, which selects every layer.
    Collider2D* hit = Physics2D::OverlapPoint(point, LayerMask{static_cast<std::uint32_t>(layerMask)});
    return hit ? &hit->gameObject() : nullptr;
  });
  Services::Attach(engine);
  EventSystem::Ensure(engine);
  RenderSystem::Ensure(engine);
}

// Returns 2 for an unknown scene, 1 when the window or the screenshot fails and 0 otherwise. Each
// way out closes Prefs, and a new early return must do so too.
int RunGame(const GameOptions& options) {
  Prefs::OpenDefault();
  Engine engine;
  InstallSystems(engine);
  ServiceWiring::Connect(ServiceWiring::DefaultStorePath());
  // Dereferenced without a check because InstallSystems has just put both systems in place.
  RenderSystem& render = *engine.GetSystem<RenderSystem>();
  EventSystem& events = *engine.GetSystem<EventSystem>();
  SceneRegistry::RegisterAll(engine);
  // Registered before the scene check below, so that --scene can name it.
  RegisterPhysicsDemo(engine);
  const std::string firstScene = options.scene.empty() ? SceneRegistry::kLogin : options.scene;
  if (!engine.HasScene(firstScene)) {
    std::fprintf(stderr, "no scene named %s\n", firstScene.c_str());
    Prefs::Close();
    return 2;
  }
  engine.LoadScene(firstScene);

  DesktopWindow window;
  if (!options.headless) {
    if (!window.Open("Mecha Squad", Screen::width(), Screen::height())) {
      Log::Error("no window could be opened; run with --headless where there is no display");
      Prefs::Close();
      return 1;
    }
    render.presenting = true;
  }

  constexpr float kHeadlessFrame = 1.0f / 60.0f;
  auto last = std::chrono::steady_clock::now();
  // A negative limit runs until a quit request or the window ends it. With 0 the loop is skipped,
  // yet a screenshot is still drawn.
  for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
    if (engine.quitRequested()) break;
    if (options.headless) {
      // Sixty frames make one second of game time, however long they really take, so runs do not
      // depend on the machine's speed.
      engine.Tick(kHeadlessFrame);
      continue;
    }
    if (!window.PumpEvents(&events)) break;
    auto now = std::chrono::steady_clock::now();
    // Measured from frame start to frame start, so the sleep at the end of the previous frame is
    // included.
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    engine.Tick(dt);
    window.Present(render.frame());
    // A target that is not positive counts as 60, which gives 16666 microseconds per frame; a
    // target of 30 gives 33333. Testing for it also avoids a division by zero.
    const int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
    // Counted from the frame's start, so the time spent on work comes off the sleep and a late
    // frame does not sleep at all.
    std::this_thread::sleep_until(now + std::chrono::microseconds(1000000 / fps));
  }
  int status = 0;
  if (!options.screenshot.empty() && !WriteScreenshot(options.screenshot, render.DrawNow(engine))) status = 1;
  // Always printed (the login switches the debug log off): scripts and tests read it.
  std::printf("stopped in scene %s after %lld frames\n", engine.activeSceneName().c_str(),
              static_cast<long long>(Time::frameCount()));
  Services::Reset();  // joins the web workers before the engine goes
  Prefs::Close();
  return status;
}

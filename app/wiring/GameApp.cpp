#include "app/wiring/GameApp.hpp"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/wiring/PhysicsDemo.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/services/Services.hpp"
#include "game/scenes/SceneRegistry.hpp"

GameOptions GameOptions::Parse(const std::vector<std::string>& args) {
  GameOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--headless") {
      options.headless = true;
    } else if (a == "--frames" && i + 1 < args.size()) {
      options.frames = std::atoi(args[++i].c_str());
    } else if (a == "--scene" && i + 1 < args.size()) {
      options.scene = args[++i];
    } else if (a == "--help" || a == "-h") {
      options.help = true;
    } else {
      options.error = "unknown option: " + a;
    }
  }
  return options;
}

const char* GameOptions::Usage() {
  return "usage: mechasquad [--headless] [--frames N] [--scene NAME]\n"
         "  --headless     run without a window on a fixed 1/60 s clock\n"
         "  --frames N     stop after N frames\n"
         "  --scene NAME   start in that scene instead of Login (PhysicsDemo for manual checks)\n";
}

int RunGame(const GameOptions& options) {
  Prefs::OpenDefault();
  Engine engine;
  engine.AddSystem<PhysicsWorld>();  // first, so its exit reports come before drawing
  Services::Attach(engine);
  SceneRegistry::RegisterAll(engine);
  RegisterPhysicsDemo(engine);
  const std::string firstScene = options.scene.empty() ? SceneRegistry::kLogin : options.scene;
  if (!engine.HasScene(firstScene)) {
    std::fprintf(stderr, "no scene named %s\n", firstScene.c_str());
    Prefs::Close();
    return 2;
  }
  engine.LoadScene(firstScene);

  constexpr float kHeadlessFrame = 1.0f / 60.0f;
  auto last = std::chrono::steady_clock::now();
  for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
    if (engine.quitRequested()) break;
    if (options.headless) {
      engine.Tick(kHeadlessFrame);
      continue;
    }
    auto now = std::chrono::steady_clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    engine.Tick(dt);
    const int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
    std::this_thread::sleep_until(now + std::chrono::microseconds(1000000 / fps));
  }
  Log::Info("stopped in scene ", engine.activeSceneName(), " after ", Time::frameCount(), " frames");
  Services::Reset();  // joins the web workers before the engine goes
  Prefs::Close();
  return 0;
}

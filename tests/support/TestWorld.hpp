#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Engine.hpp"

// A headless world for tests: a fresh engine on a fixed clock, a temporary user data folder
// (with its own prefs file), fresh local phone services, and helpers to press buttons and step frames.
// Nothing sleeps: real time advances only with the frames a test steps.
class EmbeddedTransport;

class TestWorld {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  TestWorld();
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  Engine& engine() { return *engine_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  // The game's own backend wiring, over an in-memory store or a store file: sign-in, requests
  // and files reach the real backend handlers. A store file keeps the records across Restart().
  EmbeddedTransport& UseEmbeddedBackend(const std::filesystem::path& storeFile = {});
  // A new run of the game on the same user data folder (prefs, secure store, backend file);
  // whileStopped runs between the runs, with every file of the folder closed.
  void Restart(const std::function<void()>& whileStopped = {});

  void Step(int frames = 1, float frameSeconds = kFrame);
  void StepSeconds(float seconds, float frameSeconds = kFrame);
  // Steps until the condition holds or the time runs out; true when it held.
  template <typename F>
  bool StepUntil(F&& condition, float maxSeconds = 30.0f, float frameSeconds = kFrame) {
    for (float t = 0; t <= maxSeconds; t += frameSeconds) {
      if (condition()) return true;
      Step(1, frameSeconds);
    }
    return condition();
  }

  void Press(std::string_view button);
  void Release(std::string_view button);
  // Down for one frame, up the next.
  void Tap(std::string_view button);
  void Hold(std::string_view axis, float value);

  // Loads a registered scene and steps the frame that performs the load.
  void LoadScene(std::string_view name);
  // An object by path from a root ("Canvas/Panel/Button"), inactive ones included; else by name.
  GameObject* Find(std::string_view pathOrName) const;

 private:
  std::filesystem::path dataDir_;
  std::unique_ptr<Engine> engine_;
  std::shared_ptr<EmbeddedTransport> backend_;
  std::filesystem::path storeFile_;
};

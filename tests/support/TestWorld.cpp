/*
 * Ties an engine, its services, the preferences and an optional backend to one temporary folder,
 * and can stop and start them again on the same files. Much of this state is reached through
 * static calls, so it is shared by the whole process and two worlds should not be alive together.
 * The button and axis helpers set input, and stepping frames lets the engine act on it.
 */
#include "tests/support/TestWorld.hpp"
#include "tests/support/TempDir.hpp"

#include <cstdlib>

#include "app/wiring/EmbeddedTransport.hpp"
#include "app/wiring/ServiceWiring.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/core/Settings.hpp"
#include "engine/services/Services.hpp"

TestWorld::TestWorld() : dataDir_(MakeTempDir("mechasquad-test")) {
  Paths::SetUserDataDir(dataDir_);
  Prefs::Open(dataDir_ / "prefs.json");
  Settings::ClearOverrides();
  Log::SetCapture(true);
  Log::ClearCaptured();
  engine_ = std::make_unique<Engine>();
  Services::Reset();
  Services::Attach(*engine_);
}

TestWorld::~TestWorld() {
  // The engine goes first, while the services and backend its objects may use still exist; the
  // folder goes after the preferences are closed.
  engine_.reset();
  Services::Reset();
  backend_.reset();
  Prefs::Close();
  Log::SetCapture(false);
  Settings::ClearOverrides();
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(dataDir_, ec);
  Paths::SetUserDataDir({});
}

EmbeddedTransport& TestWorld::UseEmbeddedBackend(const std::filesystem::path& storeFile) {
  storeFile_ = storeFile;
  if (!backend_) backend_ = ServiceWiring::Connect(storeFile.string());
  return *backend_;
}

void TestWorld::Restart(const std::function<void()>& whileStopped) {
  // Noted before the reset, so a world without a backend comes back without one.
  const bool wired = backend_ != nullptr;
  engine_.reset();
  Services::Reset();
  backend_.reset();
  Prefs::Close();
  if (whileStopped) whileStopped();
  Prefs::Open(dataDir_ / "prefs.json");
  engine_ = std::make_unique<Engine>();
  Services::Attach(*engine_);
  if (wired) backend_ = ServiceWiring::Connect(storeFile_.string());
}

void TestWorld::Step(int frames, float frameSeconds) {
  for (int i = 0; i < frames; ++i) engine_->Tick(frameSeconds);
}

void TestWorld::StepSeconds(float seconds, float frameSeconds) {
  // The added half rounds to the nearest frame: a quotient of 29.9999 gives 30 frames, where plain
  // truncation would give 29.
  int frames = static_cast<int>(seconds / frameSeconds + 0.5f);
  Step(frames, frameSeconds);
}

void TestWorld::Press(std::string_view button) {
  Input::Press(button);
}
void TestWorld::Release(std::string_view button) {
  Input::Release(button);
}

void TestWorld::Tap(std::string_view button) {
  Input::Press(button);
  Step();
  Input::Release(button);
  Step();
}

void TestWorld::Hold(std::string_view axis, float value) {
  Input::SetAxis(axis, value);
}

void TestWorld::LoadScene(std::string_view name) {
  engine_->LoadScene(name);
  Step();
}

GameObject* TestWorld::Find(std::string_view pathOrName) const {
  if (GameObject* object = engine_->FindByPath(pathOrName)) return object;
  return engine_->Find(pathOrName);
}

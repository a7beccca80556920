/*
 * Runs the backend inside the game process: construction opens a store, builds the settings and
 * seeds the tutorial opponent, and requests are then answered by direct calls. Raid rules that
 * fail to load, a store that cannot be opened or an opponent file without usable records are
 * logged and leave the game running with less. One setting supplies the opponent's id to both the
 * backend settings and the seeded record, so the two agree.
 */
#include "app/wiring/EmbeddedTransport.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "backend/Backend.hpp"
#include "backend/store/SqliteStore.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Settings.hpp"

namespace {
constexpr const char* kTutorialOpponentSetting = "idTutorialOpponent";

backend::Settings MakeSettings(std::vector<std::string> identityKeys) {
  backend::Settings settings;
  settings.identityKeys = std::move(identityKeys);
  settings.tutorialOpponentId = Settings::GetString(kTutorialOpponentSetting);
  const auto rules = Paths::AssetsDir() / "backend" / "raid_rules.json";
  // On failure raidRules keeps its default value and construction goes on.
  try {
    settings.raidRules = backend::LoadRaidRules(rules.string());
  } catch (const std::exception& e) {
    Log::Error("embedded backend: ", e.what(), "; raids cannot write back to defenders");
  }
  // Routes the backend's messages into the game's log; levels other than Error and Warning go out
  // as Info.
  settings.log = [](backend::LogLevel level, const std::string& text) {
    if (level == backend::LogLevel::Error)
      Log::Error("backend: ", text);
    else if (level == backend::LogLevel::Warning)
      Log::Warning("backend: ", text);
    else
      Log::Info("backend: ", text);
  };
  return settings;
}

// Returns a usable store even when the file fails to open, so the constructor needs no failure
// path for it.
std::unique_ptr<backend::Store> MakeStore(const std::string& path) {
  if (path.empty()) return backend::SqliteStore::InMemory();
  try {
    return std::make_unique<backend::SqliteStore>(path);
  } catch (const std::exception& e) {
    Log::Error("embedded backend: cannot open ", path, ": ", e.what(),
               "; this run keeps records in memory only");
    return backend::SqliteStore::InMemory();
  }
}

// The tutorial's opponent, whose id is a setting and whose records ship in assets/, so the tutorial raid
// loads him for free. Records already stored are kept.
void SeedTutorialOpponent(backend::Backend& service, const std::string& id) {
  if (id.empty()) return;
  const auto path = Paths::AssetsDir() / "backend" / "tutorial_opponent.json";
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  nlohmann::ordered_json seed = nlohmann::ordered_json::parse(text.str(), nullptr, false);
  // The order matters: unparsable text gives a value that is not an object, and the later tests
  // look inside only once that is ruled out.
  if (!in || !seed.is_object() || !seed.contains("documents") || !seed["documents"].is_object()) {
    Log::Error("embedded backend: ", path.string(), " holds no tutorial opponent; the tutorial raid finds nobody");
    return;
  }
  auto& documents = seed["documents"];
  // Puts the configured id into the user document so that it matches the id the player is seeded
  // under.
  if (documents.contains("user") && documents["user"].is_object()) documents["user"]["userId"] = id;
  try {
    service.SeedPlayer(id, seed.value("displayName", std::string()), documents.dump());
  } catch (const std::exception& e) {
    Log::Error("embedded backend: the tutorial opponent was not seeded: ", e.what());
  }
}
}  // namespace

EmbeddedTransport::EmbeddedTransport(const std::string& storePath, std::vector<std::string> identityKeys)
    : backend_(std::make_unique<backend::Backend>(MakeStore(storePath), MakeSettings(std::move(identityKeys)))) {
  SeedTutorialOpponent(*backend_, Settings::GetString(kTutorialOpponentSetting));
}

EmbeddedTransport::~EmbeddedTransport() = default;

// Calls done on the caller's thread before returning, so the callback must not rely on anything
// the caller does after Send. The time limit has no effect here.
void EmbeddedTransport::Send(const std::string& sessionToken, const std::string& requestJson, long,
                             std::function<void(std::string)> done) {
  done(backend_->Handle(sessionToken, requestJson));
}

#include "app/wiring/EmbeddedTransport.hpp"

#include "backend/Backend.hpp"
#include "backend/store/SqliteStore.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"

namespace {
backend::Settings MakeSettings(const std::string& identitySecret) {
  backend::Settings settings;
  settings.identitySecret = identitySecret;
  const auto rules = Paths::AssetsDir() / "backend" / "raid_rules.json";
  try {
    settings.raidRules = backend::LoadRaidRules(rules.string());
  } catch (const std::exception& e) {
    Log::Error("embedded backend: ", e.what(), "; raids cannot write back to defenders");
  }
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
}  // namespace

EmbeddedTransport::EmbeddedTransport(const std::string& storePath, const std::string& identitySecret)
    : backend_(std::make_unique<backend::Backend>(MakeStore(storePath), MakeSettings(identitySecret))) {}

EmbeddedTransport::~EmbeddedTransport() = default;

void EmbeddedTransport::Send(const std::string& sessionToken, const std::string& requestJson, long,
                             std::function<void(std::string)> done) {
  done(backend_->Handle(sessionToken, requestJson));
}

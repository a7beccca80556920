#include "app/wiring/EmbeddedTransport.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <filesystem>

#include "app/wiring/ServiceWiring.hpp"
#include "backend/Backend.hpp"
#include "backend/store/SqliteStore.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"

namespace {
backend::Settings MakeSettings(const std::string& identitySecret) {
  backend::Settings settings;
  settings.identitySecret = identitySecret;
  ServiceWiring::ApplySharedLimits(settings);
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

// "20261228-061502": when the old saved game was put aside.
std::string Stamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}
}  // namespace

EmbeddedTransport::EmbeddedTransport(const std::string& storePath, const std::string& identitySecret)
    : storePath_(storePath), identitySecret_(identitySecret) {
  Open();
}

EmbeddedTransport::~EmbeddedTransport() = default;

bool EmbeddedTransport::Open() {
  backend_.reset();
  try {
    std::unique_ptr<backend::Store> store;
    if (storePath_.empty())
      store = backend::SqliteStore::InMemory();
    else
      store = std::make_unique<backend::SqliteStore>(storePath_);
    backend_ = std::make_unique<backend::Backend>(std::move(store), MakeSettings(identitySecret_));
    problem_.clear();
    return true;
  } catch (const std::exception& e) {
    problem_ = e.what();
    Log::Error("embedded backend: the saved game cannot be opened: ", problem_, "; the file is left as it is");
    return false;
  }
}

void EmbeddedTransport::Send(const std::string& sessionToken, const std::string& requestJson, long,
                             std::function<void(std::string)> done) {
  if (!backend_) {
    done(nlohmann::json{{"error", {{"error", "unavailable"}, {"message", "the saved game cannot be opened: " + problem_}}}}
             .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    return;
  }
  done(backend_->Handle(sessionToken, requestJson));
}

bool EmbeddedTransport::ReopenSavedGame() {
  return backend_ || Open();
}

bool EmbeddedTransport::StartNewSavedGame(std::string& keptAs, std::string& why) {
  keptAs.clear();
  why.clear();
  if (storePath_.empty() || backend_) {
    why = "the saved game is open";
    return false;
  }
  namespace fs = std::filesystem;
  const std::string stamp = Stamp();
  std::string aside = storePath_ + "." + stamp;
  std::error_code ec;
  for (int i = 1; fs::exists(aside, ec); ++i) aside = storePath_ + "." + stamp + "-" + std::to_string(i);
  // The write-ahead log belongs to its file: left behind, SQLite would apply it to the new one.
  for (const char* side : {"", "-wal", "-shm", "-journal"}) {
    const fs::path from = storePath_ + side;
    if (!fs::exists(fs::symlink_status(from, ec))) continue;
    fs::rename(from, aside + side, ec);
    if (ec) {
      why = "the old saved game could not be kept aside: " + ec.message();
      Log::Error("embedded backend: ", why);
      return false;
    }
  }
  keptAs = aside;
  Log::Error("embedded backend: the saved game that could not be opened was kept as ", aside);
  if (!Open()) {
    why = problem_;
    return false;
  }
  return true;
}

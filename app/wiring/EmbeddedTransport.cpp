#include "app/wiring/EmbeddedTransport.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/wiring/ServiceWiring.hpp"
#include "backend/Backend.hpp"
#include "backend/store/SqliteStore.hpp"
#include "engine/core/JsonReading.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Settings.hpp"

namespace {
constexpr const char* kTutorialOpponentSetting = "idTutorialOpponent";

backend::Settings MakeSettings(std::vector<std::string> identityKeys) {
  backend::Settings settings;
  settings.identityKeys = std::move(identityKeys);
  settings.tutorialOpponentId = Settings::GetString(kTutorialOpponentSetting);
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

// The tutorial's opponent, whose id is a setting and whose records ship in assets/, so the tutorial raid
// loads him for free. Records already stored are kept.
void SeedTutorialOpponent(backend::Backend& service, const std::string& id) {
  if (id.empty()) return;
  const auto path = Paths::AssetsDir() / "backend" / "tutorial_opponent.json";
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  nlohmann::ordered_json seed =
      JsonReading::ParseOrDiscard<nlohmann::ordered_json>(text.str(), JsonReading::kMaxAssetBytes);
  if (!in || !seed.is_object() || !seed.contains("documents") || !seed["documents"].is_object()) {
    Log::Error("embedded backend: ", path.string(), " holds no tutorial opponent; the tutorial raid finds nobody");
    return;
  }
  auto& documents = seed["documents"];
  if (documents.contains("user") && documents["user"].is_object()) documents["user"]["userId"] = id;
  try {
    service.SeedPlayer(id, seed.value("displayName", std::string()), documents.dump());
  } catch (const std::exception& e) {
    Log::Error("embedded backend: the tutorial opponent was not seeded: ", e.what());
  }
}
}  // namespace

EmbeddedTransport::EmbeddedTransport(const std::string& storePath, std::vector<std::string> identityKeys)
    : storePath_(storePath), identityKeys_(std::move(identityKeys)) {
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
    backend_ = std::make_unique<backend::Backend>(std::move(store), MakeSettings(identityKeys_));
    problem_.clear();
  } catch (const std::exception& e) {
    problem_ = e.what();
    Log::Error("embedded backend: the saved game cannot be opened: ", problem_, "; the file is left as it is");
    return false;
  }
  SeedTutorialOpponent(*backend_, Settings::GetString(kTutorialOpponentSetting));
  return true;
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

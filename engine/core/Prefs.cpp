#include "engine/core/Prefs.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/JsonReading.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Time.hpp"

namespace {
// Far above what the game keeps here (an avatar picture and a few copies of the base).
constexpr std::size_t kMaxFileBytes = 16u << 20;
// A write that failed is tried again after 1 s of real time, then 2, 4 ... at most every 60 s.
constexpr double kFirstRetrySeconds = 1;
constexpr double kLongestRetrySeconds = 60;

nlohmann::json values = nlohmann::json::object();
std::filesystem::path filePath;
bool opened = false;
bool dirty = false;
// False when an unreadable file could not be kept aside: writing would replace it.
bool writable = true;
// The back-off of failed writes, and the cause last logged (each cause is logged once).
double retryAt = 0;
double retryDelay = kFirstRetrySeconds;
std::string lastFailure;

void EnsureOpen() {
  if (!opened) Prefs::OpenDefault();
}

void Changed() {
  dirty = true;
}

// Starts with defaults after an unreadable file, which is kept aside rather than overwritten.
void Unreadable(const std::filesystem::path& path, const std::string& why) {
  Log::Error("prefs: ", path.string(), " cannot be read (", why, "); starting with defaults");
  if (!Paths::KeepAside(path)) {
    writable = false;
    Log::Error("prefs: settings are kept for this run only, so that ", path.filename().string(),
               " is not overwritten");
  }
}

bool Failed(const std::string& cause) {
  if (cause != lastFailure) {
    Log::Error("prefs: ", cause, "; trying again later");
    lastFailure = cause;
  }
  retryAt = Time::realtimeSinceStartup() + retryDelay;
  retryDelay = std::min(retryDelay * 2, kLongestRetrySeconds);
  return false;
}

bool Write() {
  std::filesystem::path temp = filePath;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return Failed(Log::Concat("cannot write ", temp.string(), ": ", std::strerror(errno)));
    out << values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    out.close();  // a full disk shows only when the buffer goes out
    if (out.fail()) {
      const std::string cause = Log::Concat("writing ", temp.string(), " failed: ", std::strerror(errno));
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      return Failed(cause);
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, filePath, ec);  // atomic: a crash leaves the old or the new file
  if (ec) return Failed(Log::Concat("cannot replace ", filePath.string(), ": ", ec.message()));
  if (!lastFailure.empty()) Log::Info("prefs: written again after: ", lastFailure);
  lastFailure.clear();
  retryDelay = kFirstRetrySeconds;
  retryAt = 0;
  dirty = false;
  return true;
}
}  // namespace

void Prefs::Open(const std::filesystem::path& path) {
  values = nlohmann::json::object();
  filePath = path;
  opened = true;
  dirty = false;
  writable = true;
  retryAt = 0;
  retryDelay = kFirstRetrySeconds;
  lastFailure.clear();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    if (ec) Unreadable(path, ec.message());
    return;  // first run
  }
  std::ifstream in(path, std::ios::binary);
  if (!in || std::filesystem::is_directory(path, ec)) {
    Unreadable(path, in ? "a folder" : std::strerror(errno));
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  in.close();
  nlohmann::json parsed;
  std::string why = JsonReading::Parse(text.str(), kMaxFileBytes, parsed);
  if (why.empty() && !parsed.is_object()) why = "not a JSON object";
  if (!why.empty()) {
    Unreadable(path, why);
    return;
  }
  values = std::move(parsed);
}

void Prefs::OpenDefault() {
  Open(Paths::UserDataDir() / "prefs.json");
}

void Prefs::Close() {
  Flush();
  values = nlohmann::json::object();
  opened = false;
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
  EnsureOpen();
  auto it = values.find(key);
  return it != values.end() && it->is_number_integer() ? it->get<int>() : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
  EnsureOpen();
  auto it = values.find(key);
  return it != values.end() && it->is_number_float() ? it->get<float>() : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  EnsureOpen();
  auto it = values.find(key);
  return it != values.end() && it->is_string() ? it->get<std::string>() : std::string(defaultValue);
}

bool Prefs::GetBool(std::string_view key, bool defaultValue) {
  EnsureOpen();
  auto it = values.find(key);
  return it != values.end() && it->is_boolean() ? it->get<bool>() : defaultValue;
}

void Prefs::SetInt(std::string_view key, int value) {
  EnsureOpen();
  values[std::string(key)] = value;
  Changed();
}

void Prefs::SetFloat(std::string_view key, float value) {
  EnsureOpen();
  values[std::string(key)] = static_cast<double>(value);
  Changed();
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  EnsureOpen();
  values[std::string(key)] = std::string(value);
  Changed();
}

void Prefs::SetBool(std::string_view key, bool value) {
  EnsureOpen();
  values[std::string(key)] = value;
  Changed();
}

bool Prefs::HasKey(std::string_view key) {
  EnsureOpen();
  return values.contains(key);
}

void Prefs::DeleteKey(std::string_view key) {
  EnsureOpen();
  if (values.erase(std::string(key)) > 0) Changed();
}

void Prefs::DeleteAll() {
  EnsureOpen();
  values = nlohmann::json::object();
  Changed();
}

bool Prefs::Save() {
  EnsureOpen();
  if (!writable) return false;
  // While a failed write waits for its next try, a save only marks the changes for it.
  if (retryAt > 0 && Time::realtimeSinceStartup() < retryAt) {
    dirty = true;
    return false;
  }
  return Write();
}

void Prefs::Flush() {
  if (opened && dirty) Save();
}

const std::filesystem::path& Prefs::path() {
  return filePath;
}

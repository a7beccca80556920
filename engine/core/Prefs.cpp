#include "engine/core/Prefs.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"

namespace {
nlohmann::json values = nlohmann::json::object();
std::filesystem::path filePath;
bool opened = false;
bool dirty = false;

void EnsureOpen() {
  if (!opened) Prefs::OpenDefault();
}

void Changed() {
  dirty = true;
}
}  // namespace

void Prefs::Open(const std::filesystem::path& path) {
  values = nlohmann::json::object();
  filePath = path;
  opened = true;
  dirty = false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return;  // first run
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    Log::Error("prefs: ", path.string(), " is not a readable settings file; starting with defaults");
    in.close();
    Paths::KeepAside(path);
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
  std::filesystem::path temp = filePath;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      Log::Error("prefs: cannot write ", temp.string());
      return false;
    }
    out << values.dump();
    if (!out.good()) {
      Log::Error("prefs: writing ", temp.string(), " failed");
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, filePath, ec);  // atomic: a crash leaves the old or the new file
  if (ec) {
    Log::Error("prefs: cannot replace ", filePath.string(), ": ", ec.message());
    return false;
  }
  dirty = false;
  return true;
}

void Prefs::Flush() {
  if (opened && dirty) Save();
}

const std::filesystem::path& Prefs::path() {
  return filePath;
}

/*
 * Answers settings by key from three layers: overrides set in code first, then the environment,
 * then the parsed JSON. The getters take the value as text from Raw, which loads the file on first
 * use, and convert it to their type; a missing key gives the caller's default.
 */
#include "engine/core/Settings.hpp"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/core/JsonReading.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"

namespace {
// Must stay a JSON object, since Raw looks keys up in it; failed loads therefore reset it to an
// empty one.
nlohmann::json fileValues = nlohmann::json::object();
// std::less<> allows lookup by string_view without building a string.
std::map<std::string, std::string, std::less<>> overrides;
bool loaded = false;

void EnsureLoaded() {
  if (!loaded) Settings::Load();
}

// Dashes become underscores too, so "a.b" and "a-b" share one variable. The cast to unsigned char
// is needed because toupper is undefined for negative values.
std::string EnvName(std::string_view key) {
  std::string name = "MECHASQUAD_";
  for (char c : key)
    name.push_back(c == '.' || c == '-' ? '_'
                                        : static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  return name;
}

std::optional<std::string> Raw(std::string_view key) {
  EnsureLoaded();
  if (auto it = overrides.find(key); it != overrides.end()) return it->second;
  if (const char* env = std::getenv(EnvName(key).c_str())) return std::string(env);
  auto it = fileValues.find(key);
  if (it == fileValues.end()) return std::nullopt;
  // Strings come out without the quotes dump() would add; a number 8080 becomes "8080" and true
  // becomes "true", which the getters can parse.
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}
}  // namespace

void Settings::Load() {
  // Set before reading, so a missing file is not tried again at every lookup.
  loaded = true;
  std::ifstream in(Paths::AssetsDir() / "settings.json");
  if (!in) {
    Log::Warning("settings: no settings.json in ", Paths::AssetsDir().string(), "; using defaults");
    fileValues = nlohmann::json::object();
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  LoadFromText(text.str());
}

void Settings::LoadFromText(std::string_view jsonText) {
  // Keeps a later getter from loading the file over this text.
  loaded = true;
  nlohmann::json parsed = JsonReading::ParseOrDiscard<nlohmann::json>(jsonText, JsonReading::kMaxAssetBytes);
  if (parsed.is_discarded() || !parsed.is_object()) {
    Log::Error("settings: settings.json is not a JSON object; using defaults");
    fileValues = nlohmann::json::object();
    return;
  }
  fileValues = std::move(parsed);
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
  auto raw = Raw(key);
  return raw ? *raw : std::string(defaultValue);
}

int Settings::GetInt(std::string_view key, int defaultValue) {
  auto raw = Raw(key);
  if (!raw) return defaultValue;
  char* end = nullptr;
  long v = std::strtol(raw->c_str(), &end, 10);
  // No character consumed means no leading number, as in "abc" or an empty text.
  if (end == raw->c_str()) {
    Log::Error("settings: ", key, " is not a whole number: ", *raw);
    return defaultValue;
  }
  return static_cast<int>(v);
}

float Settings::GetFloat(std::string_view key, float defaultValue) {
  auto raw = Raw(key);
  if (!raw) return defaultValue;
  char* end = nullptr;
  float v = std::strtof(raw->c_str(), &end);
  if (end == raw->c_str()) {
    Log::Error("settings: ", key, " is not a number: ", *raw);
    return defaultValue;
  }
  return v;
}

bool Settings::GetBool(std::string_view key, bool defaultValue) {
  auto raw = Raw(key);
  if (!raw) return defaultValue;
  // The match is exact: any other text present, "TRUE" included, gives false, even when the
  // default is true.
  return *raw == "true" || *raw == "1" || *raw == "yes";
}

void Settings::Set(std::string_view key, std::string_view value) {
  overrides[std::string(key)] = std::string(value);
}

void Settings::ClearOverrides() {
  overrides.clear();
}

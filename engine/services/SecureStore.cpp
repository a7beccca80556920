#include "engine/services/SecureStore.hpp"

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/services/PrivateFile.hpp"

SecureStore::SecureStore(std::filesystem::path path) : path_(std::move(path)) {
  Load();
}

std::filesystem::path SecureStore::DefaultPath() {
  return Paths::UserDataDir() / "secure.json";
}

void SecureStore::Load() {
  auto text = PrivateFile::Read(path_);
  if (!text) return;  // first run
  struct stat info {};
  if (::stat(path_.c_str(), &info) == 0 && (info.st_mode & 077) != 0) {
    Log::Warning("secure store: ", path_.filename().string(), " was readable by others; narrowing it");
    ::chmod(path_.c_str(), 0600);
  }
  nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    Log::Error("secure store: ", path_.string(), " is not readable; starting empty");
    Paths::KeepAside(path_);
    return;
  }
  for (auto& [key, value] : parsed.items())
    if (value.is_string()) values_[key] = value.get<std::string>();
}

bool SecureStore::Save() {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, value] : values_) out[key] = value;
  std::string error;
  if (!PrivateFile::Write(path_, out.dump(), error)) {
    Log::Error("secure store: cannot write ", path_.string(), ": ", error);
    return false;
  }
  return true;
}

std::optional<SecretText> SecureStore::Get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return SecretText(it->second);
}

bool SecureStore::Has(std::string_view key) const {
  return values_.find(key) != values_.end();
}

bool SecureStore::Set(std::string_view key, const SecretText& value) {
  values_[std::string(key)] = value.Reveal();
  return Save();
}

bool SecureStore::Remove(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return true;
  values_.erase(it);
  return Save();
}

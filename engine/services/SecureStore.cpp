/*
 * Keeps named secrets in a map that is loaded from a JSON file once, in the constructor, and
 * written back whole when Set or Remove changes it. Get and Has look only at the map, never at the
 * file. When the file is unreadable and cannot be kept aside, Load turns saving off for the life
 * of the object.
 */
#include "engine/services/SecureStore.hpp"

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/core/JsonReading.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/services/PrivateFile.hpp"

namespace {
// A few keys and tokens; anything far larger is not ours.
constexpr std::size_t kMaxFileBytes = 1u << 20;
}  // namespace

SecureStore::SecureStore(std::filesystem::path path) : path_(std::move(path)) {
  Load();
}

std::filesystem::path SecureStore::DefaultPath() {
  return Paths::UserDataDir() / "secure.json";
}

void SecureStore::Load() {
  std::error_code ec;
  const bool exists = std::filesystem::exists(path_, ec);
  // An error from exists() does not count as a first run: it goes on to the unreadable case below,
  // because the file may well be there.
  if (!exists && !ec) return;  // first run
  auto text = exists && !std::filesystem::is_directory(path_, ec) ? PrivateFile::Read(path_) : std::nullopt;
  std::string why = text ? "" : "it cannot be opened";
  struct stat info {};
  // 077 covers the permission bits of group and others: 0644 & 077 is 044, so the mode is
  // narrowed, while 0600 gives 0.
  if (text && ::stat(path_.c_str(), &info) == 0 && (info.st_mode & 077) != 0) {
    Log::Warning("secure store: ", path_.filename().string(), " was readable by others; narrowing it");
    ::chmod(path_.c_str(), 0600);
  }
  nlohmann::json parsed;
  if (text) why = JsonReading::Parse(*text, kMaxFileBytes, parsed);
  // Valid JSON of another shape, such as an array, is treated like a damaged file.
  if (why.empty() && !parsed.is_object()) why = "not a JSON object";
  if (!why.empty()) {
    // The device id and the identity key live here: never start over them as on a first run.
    Log::Error("secure store: ", path_.string(), " is not readable (", why, "); starting empty");
    // When this succeeds writable_ stays true, and the next save creates a new file at path_.
    if (!Paths::KeepAside(path_)) {
      writable_ = false;
      Log::Error("secure store: what is set is kept for this run only, so that ", path_.filename().string(),
                 " is not overwritten");
    }
    return;
  }
  // Members that are not strings are not loaded, so the next save leaves them out of the file.
  for (auto& [key, value] : parsed.items())
    if (value.is_string()) values_[key] = value.get<std::string>();
}

bool SecureStore::Save() {
  if (!writable_) return false;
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

// The map changes before the save, so Get returns the new value even when this returns false.
bool SecureStore::Set(std::string_view key, const SecretText& value) {
  values_[std::string(key)] = value.Reveal();
  return Save();
}

bool SecureStore::Remove(std::string_view key) {
  auto it = values_.find(key);
  // An absent key counts as removed, and the file is not written.
  if (it == values_.end()) return true;
  values_.erase(it);
  return Save();
}

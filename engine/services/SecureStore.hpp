#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/SecretText.hpp"

// What must be kept between runs but not in plain prefs (sign-in tokens and markers, local
// secrets): one file in the user data folder that only the user can read (mode 0600), replaced
// atomically on every change. A file that cannot be read is kept aside, never overwritten.
class SecureStore {
 public:
  explicit SecureStore(std::filesystem::path path);
  // secure.json in the user data folder.
  static std::filesystem::path DefaultPath();

  std::optional<SecretText> Get(std::string_view key) const;
  bool Has(std::string_view key) const;
  // False when the file could not be written; the value is then kept for this run only.
  bool Set(std::string_view key, const SecretText& value);
  bool Remove(std::string_view key);
  const std::filesystem::path& path() const { return path_; }

 private:
  void Load();
  bool Save();

  std::filesystem::path path_;
  std::map<std::string, std::string, std::less<>> values_;
  bool writable_ = true;  // false when an unreadable file could not be kept aside
};

#pragma once
#include <string>
#include <string_view>

// Deployment settings (host addresses, product and account ids, paths) from
// assets/settings.json. An environment variable MECHASQUAD_<KEY> overrides a key, with the
// key upper-cased and its dots turned into underscores ("backend.mode" -> MECHASQUAD_BACKEND_MODE).
class Settings {
 public:
  static void Load();  // from the assets folder; also done on first use
  static void LoadFromText(std::string_view jsonText);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static bool GetBool(std::string_view key, bool defaultValue = false);
  // For tests and the command line: wins over the file and the environment.
  static void Set(std::string_view key, std::string_view value);
  static void ClearOverrides();
};

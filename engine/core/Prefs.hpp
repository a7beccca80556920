#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// The key-value store of the player's settings (ints, floats, texts, booleans), kept in one
// file in the user data folder. Changes are written at the end of the frame they happen in,
// or at once by Save(). A file that cannot be read is kept aside, never overwritten.
class Prefs {
 public:
  // Opens the store at path (default: prefs.json in the user data folder).
  static void Open(const std::filesystem::path& path);
  static void OpenDefault();
  static void Close();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static bool GetBool(std::string_view key, bool defaultValue = false);
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void SetBool(std::string_view key, bool value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  static bool Save();
  // Writes pending changes; the engine calls it at the end of every frame.
  static void Flush();
  static const std::filesystem::path& path();
};

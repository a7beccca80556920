#pragma once
#include <map>
#include <string>
#include <string_view>

// The lengths of media clips by name, from a table under assets/ read on first use:
//   {"defaultLength": 1.0, "clips": {"doorClose": 0.6}}
// There is no media data: a clip is a name and a length, so playback can be timed headless.
class ClipLengths {
 public:
  explicit ClipLengths(std::string assetPath) : path_(std::move(assetPath)) {}

  // The listed length, else the table's default.
  float LengthOf(std::string_view name);
  bool Lists(std::string_view name);

 private:
  void Load();

  std::string path_;
  bool loaded_ = false;
  float defaultLength_ = 1;
  std::map<std::string, float, std::less<>> lengths_;
};

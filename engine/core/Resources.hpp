#pragma once
#include <optional>
#include <string>

// Read-only text assets by path under the assets folder ("Data/Campaigns/3" finds
// "Data/Campaigns/3.xml"). A path that would leave the assets folder finds nothing.
class Resources {
 public:
  static std::optional<std::string> LoadText(const std::string& path);
};

/*
 * Finds a text asset by trying the path as given, then with each known extension, and returns the
 * first regular file's bytes.
 */
#include "engine/core/Resources.hpp"

#include <fstream>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"

std::optional<std::string> Resources::LoadText(const std::string& path) {
  std::filesystem::path base = Paths::SafeJoin(Paths::AssetsDir(), path);
  if (base.empty()) {
    Log::Error("resources: refused the path '", path, "'");
    return std::nullopt;
  }
  // Order settles ties: with both a.xml and a.json present, "a" gives a.xml.
  for (const char* ext : {"", ".xml", ".json", ".txt"}) {
    std::filesystem::path candidate = base;
    candidate += ext;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(candidate, ec)) continue;
    std::ifstream in(candidate, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  return std::nullopt;
}

/*
 * Chooses each folder at the time of the call: an override set by the program wins, then the
 * environment, then a built-in default. The user data folder is also created on demand, while the
 * assets folder is just named. KeepAside and SafeJoin work on paths given by the caller.
 */
#include "engine/core/Paths.hpp"

#include <cstdlib>

#include "engine/core/Log.hpp"

#ifndef MECHASQUAD_ASSETS_DIR
#define MECHASQUAD_ASSETS_DIR "assets"
#endif

namespace Paths {
namespace {
std::filesystem::path userDataOverride;
std::filesystem::path assetsOverride;

std::filesystem::path DefaultUserDataDir() {
  // A variable that is set but empty counts as unset, here and in the tests below.
  if (const char* dir = std::getenv("MECHASQUAD_DATA_DIR"); dir && *dir) return dir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "mechasquad";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "mechasquad";
  return std::filesystem::temp_directory_path() / "mechasquad";
}
}  // namespace

std::filesystem::path UserDataDir() {
  std::filesystem::path dir = userDataOverride.empty() ? DefaultUserDataDir() : userDataOverride;
  std::error_code ec;
  // A failure is logged and the path returned anyway, so callers meet the error when they open a
  // file there.
  std::filesystem::create_directories(dir, ec);
  if (ec) Log::Error("cannot create the user data folder ", dir.string(), ": ", ec.message());
  return dir;
}

void SetUserDataDir(const std::filesystem::path& dir) {
  userDataOverride = dir;
}

std::filesystem::path AssetsDir() {
  if (!assetsOverride.empty()) return assetsOverride;
  if (const char* dir = std::getenv("MECHASQUAD_ASSETS_DIR"); dir && *dir) return dir;
  return MECHASQUAD_ASSETS_DIR;
}

void SetAssetsDir(const std::filesystem::path& dir) {
  assetsOverride = dir;
}

bool KeepAside(const std::filesystem::path& path) {
  std::filesystem::path aside = path;
  aside += ".corrupt";
  // Looks for the first free name: if .corrupt and .corrupt1 exist, the file becomes .corrupt2,
  // and earlier copies stay.
  for (int i = 1; std::filesystem::exists(aside); ++i) {
    aside = path;
    aside += ".corrupt" + std::to_string(i);
  }
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    Log::Error("cannot keep the unreadable ", path.filename().string(), " aside: ", ec.message());
    return false;
  }
  Log::Error("the unreadable ", path.filename().string(), " was kept as ", aside.string());
  return true;
}

std::filesystem::path SafeJoin(const std::filesystem::path& root, const std::string& relative) {
  std::filesystem::path rel(relative);
  // Joining an absolute path with / would discard root altogether, so such a path is refused
  // first.
  if (relative.empty() || rel.is_absolute() || rel.has_root_name()) return {};
  // Compares whole path parts: "a/../b" is refused even though it stays under root, while a name
  // like "a..b" passes.
  for (const auto& part : rel)
    if (part == "..") return {};
  return root / rel;
}

}  // namespace Paths

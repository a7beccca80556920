#pragma once
#include <filesystem>
#include <string>

// Where the game reads its data and keeps the player's files.
namespace Paths {
// $MECHASQUAD_DATA_DIR, else $XDG_DATA_HOME/mechasquad, else ~/.local/share/mechasquad.
std::filesystem::path UserDataDir();
void SetUserDataDir(const std::filesystem::path& dir);
// $MECHASQUAD_ASSETS_DIR, else the assets folder of the source tree.
std::filesystem::path AssetsDir();
void SetAssetsDir(const std::filesystem::path& dir);
// Moves an unreadable file aside (name.corrupt, name.corrupt1, ...) so it is never overwritten
// and can still be recovered; logs where it went. False when it could not be moved.
bool KeepAside(const std::filesystem::path& path);
// A relative path under root that cannot climb out of it; empty when it would.
std::filesystem::path SafeJoin(const std::filesystem::path& root, const std::string& relative);
}  // namespace Paths

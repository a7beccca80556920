#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Files of the services that only the user may read (mode 0600), replaced atomically: a crash
// leaves the old or the new content, never half of it.
namespace PrivateFile {
// False (with error set) when the file could not be written; the old content then stays.
bool Write(const std::filesystem::path& path, std::string_view content, std::string& error);
// Nothing when the file does not exist or cannot be read.
std::optional<std::string> Read(const std::filesystem::path& path);
}  // namespace PrivateFile

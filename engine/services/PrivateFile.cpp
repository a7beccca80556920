/*
 * Writes a file by filling a temp file, flushing it to disk and renaming it over the target, and
 * reads a whole file into a string. The order matters: the rename replaces the target in one step,
 * so it may come only after the content is complete and synced.
 */
#include "engine/services/PrivateFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Log.hpp"

namespace PrivateFile {

bool Write(const std::filesystem::path& path, std::string_view content, std::string& error) {
  std::filesystem::path temp = path;
  // Beside the target, because rename cannot cross file systems.
  temp += ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  // A left-over temp file may carry a wider mode: O_CREAT does not change it.
  bool ok = ::fchmod(fd, 0600) == 0;
  std::size_t written = 0;
  while (ok && written < content.size()) {
    // write may take fewer bytes than asked, so the loop continues from what is already written.
    ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      ok = false;
    else
      written += static_cast<std::size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  // Taken before close, which may change errno.
  if (!ok) error = std::strerror(errno);
  ::close(fd);
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
    error = std::strerror(errno);
    ok = false;
  }
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

std::optional<std::string> Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace PrivateFile

/*
 * Creates a uniquely named folder with mkdtemp, which overwrites the six X's in place; failure
 * aborts.
 */
#include "tests/support/TempDir.hpp"

#include <cstdlib>

std::filesystem::path MakeTempDir(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

/*
 * Returns folder paths that the build supplies as preprocessor macros.
 */
#include "tests/support/TestPaths.hpp"

std::string TestFixturesDir() {
  return MECHASQUAD_TEST_FIXTURES;
}

std::string TestBinaryDir() {
  return MECHASQUAD_BINARY_DIR;
}

std::string SourceAssetsDir() {
  return MECHASQUAD_ASSETS_DIR;
}

#pragma once
#include <string>

// Folders of this checkout and its build. Only TestPaths.cpp is compiled with them, so every
// other test object is the same in any checkout (and a compiler cache can share it).
std::string TestFixturesDir();
std::string TestBinaryDir();
std::string SourceAssetsDir();

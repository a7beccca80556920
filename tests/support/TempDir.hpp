#pragma once
#include <filesystem>
#include <string>

// A new folder of its own under the temporary folder, so runs of the suite side by side never
// share files.
std::filesystem::path MakeTempDir(const std::string& prefix);

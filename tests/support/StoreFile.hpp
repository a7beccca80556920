#pragma once
#include <filesystem>
#include <map>
#include <string>

// Damage and inspection of a store file for the data-folder tests, with the store closed.
namespace store_file {
// Runs SQL on the file; fails the test on an error.
void Exec(const std::filesystem::path& file, const std::string& sql);
// The stored documents of a player by name, read from the table itself (no index).
std::map<std::string, std::string> Documents(const std::filesystem::path& file, const std::string& playerId);
// The id of the only player who signed in.
std::string OnlyPlayer(const std::filesystem::path& file);
// Changes one byte of an index page: the last of the first `needle` on the root page of `indexName`.
void ChangeIndexByte(const std::filesystem::path& file, const std::string& indexName, const std::string& needle);
std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);
}  // namespace store_file

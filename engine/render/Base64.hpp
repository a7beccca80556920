#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Standard Base64 with padding (pictures travel as text in stored keys and requests).
namespace Base64 {
std::string Encode(std::span<const std::uint8_t> bytes);
// Null for text that is not Base64 (bad characters, bad length, bad padding). Line breaks are skipped.
std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
}  // namespace Base64

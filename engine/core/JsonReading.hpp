#pragma once
// The one door of every JSON text the game reads from a file, an asset or a peer. A text deeper
// or larger than its bounds is refused before it is parsed: a deep value costs a stack frame per
// level wherever it is later copied, compared or written out, so it must never be built.
// Include it only from sources (it brings nlohmann/json).
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace JsonReading {

// Far deeper than anything the game writes or ships (its deepest documents nest about 6 levels).
inline constexpr std::size_t kMaxDepth = 64;
// Bounds of the texts that have no tighter one of their own.
inline constexpr std::size_t kMaxAssetBytes = 8u << 20;
inline constexpr std::size_t kMaxReplyBytes = 16u << 20;

// Why the text is out of bounds (larger than maxBytes, or nested deeper than kMaxDepth); empty
// when it is within them. Malformed text is left for the parser to refuse.
std::string OutOfBounds(std::string_view text, std::size_t maxBytes);

// Parses a whole text within its bounds into out; returns why it was refused, empty on success.
template <class J>
std::string Parse(std::string_view text, std::size_t maxBytes, J& out) {
  if (text.empty()) return "empty text";
  if (std::string why = OutOfBounds(text, maxBytes); !why.empty()) return why;
  try {
    out = J::parse(text.begin(), text.end());
  } catch (const typename J::exception& error) {
    return std::string("not valid JSON (") + error.what() + ")";
  }
  return {};
}

// The parsed text, or a discarded value when it is out of bounds or malformed.
template <class J = nlohmann::json>
J ParseOrDiscard(std::string_view text, std::size_t maxBytes) {
  J out;
  if (!Parse(text, maxBytes, out).empty()) return J(J::value_t::discarded);
  return out;
}

}  // namespace JsonReading

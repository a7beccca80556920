/*
 * Converts bytes to Base64 text and back with one encoder and one decoder, each driven by an
 * alphabet and a padding flag. The four public functions only choose that pair. Decoding is
 * strict: a foreign character, a wrong length or stray bits give nullopt, never a partial result.
 */
#include "backend/util/Base64.hpp"

#include <array>
#include <cstdint>

namespace backend::base64 {
namespace {

constexpr char kStandard[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kUrl[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string EncodeWith(std::string_view bytes, const char* alphabet, bool pad) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // Three bytes make 24 bits, cut into four 6-bit indexes. The uint8_t casts keep bytes above 127
  // from being sign-extended over their neighbours.
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t n =
        (std::uint8_t(bytes[i]) << 16) | (std::uint8_t(bytes[i + 1]) << 8) | std::uint8_t(bytes[i + 2]);
    out += {alphabet[n >> 18], alphabet[(n >> 12) & 63], alphabet[(n >> 6) & 63], alphabet[n & 63]};
  }
  const std::size_t rest = bytes.size() - i;
  if (rest == 1) {
    const std::uint32_t n = std::uint8_t(bytes[i]) << 16;
    out += {alphabet[n >> 18], alphabet[(n >> 12) & 63]};
    if (pad) out += "==";
  } else if (rest == 2) {
    // Two bytes fill three characters, the last with two zero bits: "Ma" gives indexes 19, 22 and
    // 4, so "TWE" and one pad.
    const std::uint32_t n = (std::uint8_t(bytes[i]) << 16) | (std::uint8_t(bytes[i + 1]) << 8);
    out += {alphabet[n >> 18], alphabet[(n >> 12) & 63], alphabet[(n >> 6) & 63]};
    if (pad) out += "=";
  }
  return out;
}

std::optional<std::string> DecodeWith(std::string_view text, const char* alphabet, bool padded) {
  std::array<int, 256> value{};
  value.fill(-1);
  for (int i = 0; i < 64; ++i) value[std::uint8_t(alphabet[i])] = i;
  if (padded) {
    if (text.size() % 4 != 0) return std::nullopt;
    // At most two pads are removed; any further '=' is not in the alphabet and fails below.
    std::size_t pads = 0;
    while (pads < 2 && pads < text.size() && text[text.size() - 1 - pads] == '=') ++pads;
    text.remove_suffix(pads);
  }
  // A single leftover character carries 6 bits, too few for a byte.
  if (text.size() % 4 == 1) return std::nullopt;
  std::string out;
  out.reserve(text.size() * 3 / 4);
  std::uint32_t buffer = 0;
  int bits = 0;
  for (char c : text) {
    const int v = value[std::uint8_t(c)];
    if (v < 0) return std::nullopt;
    // Old bits fall off the top of the buffer harmlessly, as fewer than 8 are still pending before
    // each shift. For "TWE=", two bytes come out and two zero bits remain; "TWF=" would leave 01
    // and be refused.
    buffer = (buffer << 6) | std::uint32_t(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(char((buffer >> bits) & 0xFF));
    }
  }
  // Leftover bits must be zero, so every text has exactly one decoding.
  if (bits > 0 && (buffer & ((1u << bits) - 1)) != 0) return std::nullopt;
  return out;
}

}  // namespace

std::string Encode(std::string_view bytes) {
  return EncodeWith(bytes, kStandard, true);
}
std::optional<std::string> Decode(std::string_view text) {
  return DecodeWith(text, kStandard, true);
}
std::string EncodeUrl(std::string_view bytes) {
  return EncodeWith(bytes, kUrl, false);
}
std::optional<std::string> DecodeUrl(std::string_view text) {
  return DecodeWith(text, kUrl, false);
}

}  // namespace backend::base64

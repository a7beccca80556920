/*
 * Draws bytes from OpenSSL's random generator and spells them as hex, two characters a byte, so
 * RandomHex(16) gives 32 characters.
 */
#include "engine/services/RandomId.hpp"

#include <openssl/rand.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Log.hpp"

std::string HexText(const unsigned char* data, std::size_t size) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    // The high half comes first: byte 0x3f gives '3', then 'f'.
    out.push_back(digits[data[i] >> 4]);
    out.push_back(digits[data[i] & 15]);
  }
  return out;
}

std::string RandomHex(std::size_t bytes) {
  std::vector<unsigned char> raw(bytes);
  if (RAND_bytes(raw.data(), static_cast<int>(raw.size())) != 1) {
    // Without a random source no id here could be trusted.
    Log::Error("no random source for ids");
    std::abort();
  }
  return HexText(raw.data(), raw.size());
}

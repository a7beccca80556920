#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Small wrappers over libcrypto: secure random, hashes and signatures.
namespace backend::crypto {

// Throws std::runtime_error when the system has no entropy to give.
std::string RandomBytes(std::size_t count);
// Lower-case hexadecimal of `count` random bytes (2 * count digits).
std::string RandomHex(std::size_t count);
// A uniform random index in [0, bound); bound must be above 0.
std::uint64_t RandomIndex(std::uint64_t bound);

std::string Hex(std::string_view bytes);
std::string Sha256Hex(std::string_view data);
// Raw 32-byte HMAC-SHA256 of data under key.
std::string HmacSha256(std::string_view key, std::string_view data);
// Compares without leaking where two secrets differ.
bool ConstantTimeEqual(std::string_view a, std::string_view b);

}  // namespace backend::crypto

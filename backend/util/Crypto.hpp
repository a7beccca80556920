#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// Signatures with key pairs, keys as PEM text. A new signing key is Ed25519 (PKCS#8 PEM).
std::string NewSigningKeyPem();
// The public key (SubjectPublicKeyInfo PEM) of a signing key; throws std::invalid_argument for a bad key.
std::string PublicKeyPemOf(std::string_view signingKeyPem);
// Throws std::invalid_argument for a bad key.
std::string Sign(std::string_view signingKeyPem, std::string_view data);
// The public keys of a PEM text of one or more "PUBLIC KEY" blocks, each Ed25519 or ECDSA P-256, one PEM
// text each; throws std::invalid_argument when the text holds none, or a block of another kind.
std::vector<std::string> SplitPublicKeys(std::string_view pemText);
// Ed25519, or ECDSA over SHA-256 (DER signature), by the key's kind.
bool Verify(std::string_view publicKeyPem, std::string_view data, std::string_view signature);

}  // namespace backend::crypto

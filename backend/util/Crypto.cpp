/*
 * Wraps libcrypto so that callers deal only in strings: raw bytes, hexadecimal or PEM text. Keys
 * are parsed afresh from PEM on each call and held in owning pointers, so every exit, exceptions
 * included, frees them. Signing and verifying both ask DigestOf for the hash, which keeps the two
 * sides in agreement for a given kind of key. Failures to produce something throw, whereas Verify
 * answers false for a bad key or signature.
 */
#include "backend/util/Crypto.hpp"

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <limits>
#include <memory>
#include <stdexcept>

namespace backend::crypto {
namespace {

// These deleters let unique_ptr release libcrypto objects through their own free functions;
// unique_ptr skips them for a null pointer.
struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct BioFree {
  void operator()(BIO* bio) const { BIO_free(bio); }
};
struct ContextFree {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Bio = std::unique_ptr<BIO, BioFree>;

// The BIO reads the caller's memory without copying it, so text must outlive the returned object.
Bio ReadBio(std::string_view text) {
  return Bio(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())));
}

std::string BioText(BIO* bio) {
  char* data = nullptr;
  // data points into the BIO's own buffer, so the text is copied out before the BIO is freed.
  const long size = BIO_get_mem_data(bio, &data);
  return std::string(data, static_cast<std::size_t>(size));
}

Key PrivateKey(std::string_view pem) {
  Bio bio = ReadBio(pem);
  Key key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
  if (!key) throw std::invalid_argument("not a PEM signing key");
  return key;
}

// Returns null for text that does not parse, unlike PrivateKey, which throws; each caller decides
// what a bad key means.
Key PublicKey(std::string_view pem) {
  Bio bio = ReadBio(pem);
  return Key(bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr);
}

bool IsEd25519(EVP_PKEY* key) {
  return EVP_PKEY_get_base_id(key) == EVP_PKEY_ED25519;
}

bool IsP256(EVP_PKEY* key) {
  // The curve is asked for only once the key is known to be an EC key, since other kinds have no
  // such group. OpenSSL names P-256 "prime256v1".
  if (EVP_PKEY_get_base_id(key) != EVP_PKEY_EC) return false;
  char curve[64] = {};
  std::size_t length = 0;
  return EVP_PKEY_get_utf8_string_param(key, "group", curve, sizeof curve, &length) == 1 &&
         std::string_view(curve, length) == "prime256v1";
}

// Ed25519 hashes by itself; ECDSA signs a SHA-256 digest.
const EVP_MD* DigestOf(EVP_PKEY* key) {
  return IsEd25519(key) ? nullptr : EVP_sha256();
}

}  // namespace

std::string RandomBytes(std::size_t count) {
  std::string bytes(count, '\0');
  if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1)
    throw std::runtime_error("secure random generator failed");
  return bytes;
}

std::string RandomHex(std::size_t count) {
  return Hex(RandomBytes(count));
}

std::uint64_t RandomIndex(std::uint64_t bound) {
  if (bound == 0) throw std::invalid_argument("RandomIndex needs a bound above 0");
  // Rejection keeps the pick uniform when bound does not divide 2^64.
  const std::uint64_t limit =
      std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % bound;
  // limit is a multiple of bound, so each remainder is equally frequent below it. For bound 10,
  // 2^64 - 1 leaves 5, and the top six values are drawn again. At least half of all draws are
  // accepted whatever the bound, so the loop ends quickly.
  for (;;) {
    std::uint64_t value = 0;
    const std::string bytes = RandomBytes(sizeof value);
    // Taking each byte as unsigned char avoids sign extension, which would set all the higher bits
    // of value.
    for (unsigned char c : bytes) value = (value << 8) | c;
    if (value < limit) return value % bound;
  }
}

std::string Hex(std::string_view bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    // The high half of the byte comes first: 0x3f gives '3', then 'f'.
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

std::string Sha256Hex(std::string_view data) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest);
  return Hex(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
}

std::string HmacSha256(std::string_view key, std::string_view data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
            reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest, &length))
    throw std::runtime_error("HMAC-SHA256 failed");
  return std::string(reinterpret_cast<const char*>(digest), length);
}

bool ConstantTimeEqual(std::string_view a, std::string_view b) {
  // The sizes must match first, because CRYPTO_memcmp reads a.size() bytes from both sides.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string NewSigningKeyPem() {
  Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
  Bio bio(BIO_new(BIO_s_mem()));
  if (!key || !bio || PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
    throw std::runtime_error("cannot make a signing key");
  return BioText(bio.get());
}

std::string PublicKeyPemOf(std::string_view signingKeyPem) {
  Key key = PrivateKey(signingKeyPem);
  Bio bio(BIO_new(BIO_s_mem()));
  if (!bio || PEM_write_bio_PUBKEY(bio.get(), key.get()) != 1)
    throw std::runtime_error("cannot write a public key");
  return BioText(bio.get());
}

std::string Sign(std::string_view signingKeyPem, std::string_view data) {
  Key key = PrivateKey(signingKeyPem);
  std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
  std::size_t length = 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
  // The first EVP_DigestSign call has no output buffer and only reports the largest possible size.
  // The one-shot call is used because Ed25519 does not support signing in pieces.
  if (!context || EVP_DigestSignInit(context.get(), nullptr, DigestOf(key.get()), nullptr, key.get()) != 1 ||
      EVP_DigestSign(context.get(), nullptr, &length, bytes, data.size()) != 1)
    throw std::runtime_error("signing failed");
  std::string signature(length, '\0');
  if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, bytes,
                     data.size()) != 1)
    throw std::runtime_error("signing failed");
  // A DER-encoded ECDSA signature varies in length and may be shorter than the reported maximum,
  // so the unused tail is cut off.
  signature.resize(length);
  return signature;
}

std::vector<std::string> SplitPublicKeys(std::string_view pemText) {
  constexpr std::string_view kBegin = "-----BEGIN ";
  constexpr std::string_view kEnd = "-----END PUBLIC KEY-----";
  std::vector<std::string> keys;
  // The search matches the start of any PEM block, so a certificate or private key in the text is
  // refused instead of skipped. Text between blocks is ignored.
  for (std::size_t at = pemText.find(kBegin); at != std::string_view::npos; at = pemText.find(kBegin, at)) {
    const std::size_t end = pemText.find(kEnd, at);
    // 26 is the length of the full BEGIN PUBLIC KEY line.
    if (end == std::string_view::npos || pemText.substr(at, 26) != "-----BEGIN PUBLIC KEY-----")
      throw std::invalid_argument("a block is not a PUBLIC KEY");
    std::string block(pemText.substr(at, end + kEnd.size() - at));
    block.push_back('\n');
    // Parsed only to check its kind; the PEM text is what gets returned.
    Key key = PublicKey(block);
    if (!key || !(IsEd25519(key.get()) || IsP256(key.get())))
      throw std::invalid_argument("a public key is neither Ed25519 nor ECDSA P-256");
    keys.push_back(std::move(block));
    // Continuing after the END line keeps find from returning the same block again.
    at = end + kEnd.size();
  }
  if (keys.empty()) throw std::invalid_argument("no PUBLIC KEY block");
  return keys;
}

bool Verify(std::string_view publicKeyPem, std::string_view data, std::string_view signature) {
  Key key = PublicKey(publicKeyPem);
  // An unreadable key counts as a failed verification, and the parser's errors are cleared so that
  // they do not show up in a later, unrelated call.
  if (!key) {
    ERR_clear_error();
    return false;
  }
  std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
  const bool good =
      context && EVP_DigestVerifyInit(context.get(), nullptr, DigestOf(key.get()), nullptr, key.get()) == 1 &&
      EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                       reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
  // A refused signature leaves its reasons in the thread's error queue; they are not wanted.
  if (!good) ERR_clear_error();
  return good;
}

}  // namespace backend::crypto

/*
 * Makes and checks receipts, each a JSON envelope with a store name, the payload as JSON text and
 * an HMAC of that text. Sign and Verify both run Mac over the payload string exactly as the
 * envelope carries it, so key order or spacing cannot make them disagree. Verify parses the
 * payload only after its signature has matched.
 */
#include "engine/services/ReceiptSigner.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <nlohmann/json.hpp>

#include "engine/core/JsonReading.hpp"
#include "engine/core/Log.hpp"
#include "engine/services/RandomId.hpp"

namespace {
constexpr const char* kStoreName = "local";

// A missing member and one that is not a string both read as empty, so callers need one check for
// both.
std::string StringMember(const nlohmann::json& object, const char* name) {
  auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

// Empty when HMAC fails; otherwise 64 hex characters for the 32-byte digest.
std::string ReceiptSigner::Mac(std::string_view data) const {
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  const std::string& key = secret_.Reveal();
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
            reinterpret_cast<const unsigned char*>(data.data()), data.size(), mac, &length))
    return {};
  return HexText(mac, length);
}

std::string ReceiptSigner::Sign(const ReceiptPayload& payload) const {
  const std::string body =
      nlohmann::json{{"productId", payload.productId}, {"transactionId", payload.transactionId}}.dump();
  return nlohmann::json{{"Store", kStoreName}, {"Payload", body}, {"Signature", Mac(body)}}.dump();
}

std::optional<ReceiptPayload> ReceiptSigner::Verify(std::string_view receipt) const {
  // HMAC also accepts an empty key, and anyone could compute that signature, so nothing verifies
  // without a secret.
  if (secret_.empty()) {
    Log::Error("store: no receipt secret; no receipt can be trusted");
    return std::nullopt;
  }
  nlohmann::json outer = JsonReading::ParseOrDiscard<nlohmann::json>(receipt, JsonReading::kMaxAssetBytes);
  if (!outer.is_object() || StringMember(outer, "Store") != kStoreName) return std::nullopt;
  const std::string body = StringMember(outer, "Payload");
  const std::string signature = StringMember(outer, "Signature");
  const std::string expected = Mac(body);
  // CRYPTO_memcmp takes the same time wherever the first difference lies, but it needs equal
  // lengths, so sizes are compared first. The empty check keeps a failed Mac from matching an
  // empty signature.
  if (expected.empty() || signature.size() != expected.size() ||
      CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) != 0)
    return std::nullopt;
  nlohmann::json inner = JsonReading::ParseOrDiscard<nlohmann::json>(body, JsonReading::kMaxAssetBytes);
  if (!inner.is_object()) return std::nullopt;
  ReceiptPayload payload{StringMember(inner, "productId"), StringMember(inner, "transactionId")};
  if (payload.productId.empty() || payload.transactionId.empty()) return std::nullopt;
  return payload;
}

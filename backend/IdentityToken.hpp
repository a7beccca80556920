#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Identity tokens of the two sign-in providers. A provider signs them with its private key; the backend
// verifies them with the provider's public keys before it connects an account, so it holds no secret that
// could mint one. Form: base64url(payload).base64url(signature of base64url(payload)), both parts without
// padding; the signature is Ed25519, or ECDSA P-256 over SHA-256 (DER), by the key; the payload is the JSON
// object {"provider":"facebook"|"google","sub":"<subject id>","name":"<display name>","exp":<unix seconds>}.
// Tokens and signing keys are credentials: never log them.
namespace backend {

inline constexpr std::string_view kProviderFacebook = "facebook";
inline constexpr std::string_view kProviderGoogle = "google";

struct IdentityClaims {
  std::string provider;
  std::string subject;
  std::string name;
  std::int64_t expiresAt = 0;  // unix seconds; the token is refused from this second on
};

// A new Ed25519 signing key (PKCS#8 PEM), and its public key (PEM) for the backend to trust.
std::string NewIdentitySigningKey();
// Throws std::invalid_argument for a text that is no signing key.
std::string IdentityPublicKey(std::string_view signingKeyPem);
// The public keys of a key file: PEM "PUBLIC KEY" blocks, each Ed25519 or ECDSA P-256. Throws
// std::runtime_error when it holds none or a block of another kind.
std::vector<std::string> ParseIdentityKeys(std::string_view pemText);

// Throws std::invalid_argument for an empty or bad key, so no token can be signed without one.
std::string SignIdentityToken(const IdentityClaims& claims, std::string_view signingKeyPem);

// The claims of a well-formed token signed by one of the trusted keys that has not expired; otherwise
// nothing, and `whyRefused` (when given) says why in words that hold no part of the token.
std::optional<IdentityClaims> VerifyIdentityToken(std::string_view token, const std::vector<std::string>& trustedKeys,
                                                  std::int64_t now, std::string* whyRefused = nullptr);

}  // namespace backend

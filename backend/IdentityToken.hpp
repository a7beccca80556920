#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Identity tokens of the two sign-in providers. The local provider signs them, the backend verifies them
// before it connects an account. Form: base64url(payload).base64url(HMAC-SHA256(secret, base64url(payload))),
// both parts without padding; the payload is the JSON object
// {"provider":"facebook"|"google","sub":"<subject id>","name":"<display name>","exp":<unix seconds>}.
// Tokens and the secret are credentials: never log or store them.
namespace backend {

inline constexpr std::string_view kProviderFacebook = "facebook";
inline constexpr std::string_view kProviderGoogle = "google";

struct IdentityClaims {
  std::string provider;
  std::string subject;
  std::string name;
  std::int64_t expiresAt = 0;  // unix seconds; the token is refused from this second on
};

// Throws std::invalid_argument for an empty secret, so no token can be signed without one.
std::string SignIdentityToken(const IdentityClaims& claims, std::string_view secret);

// The claims of a well-formed token with a good signature that has not expired; otherwise nothing, and
// `whyRefused` (when given) says why in words that hold no part of the token.
std::optional<IdentityClaims> VerifyIdentityToken(std::string_view token, std::string_view secret,
                                                  std::int64_t now, std::string* whyRefused = nullptr);

}  // namespace backend

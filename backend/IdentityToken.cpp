/*
 * Creates, signs and verifies identity tokens. SignIdentityToken signs the encoded payload text,
 * not the JSON behind it, so VerifyIdentityToken can check the signature over the characters as
 * received and decodes and parses the payload only after a trusted key has matched. Nothing is
 * kept between calls: the caller supplies the keys and the current time.
 */
#include "backend/IdentityToken.hpp"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "backend/util/Base64.hpp"
#include "backend/util/Crypto.hpp"

namespace backend {
namespace {

constexpr std::size_t kMaxTokenBytes = 4096;
constexpr std::size_t kMaxSubjectBytes = 128;
constexpr std::size_t kMaxNameBytes = 128;

std::optional<IdentityClaims> Refuse(std::string* whyRefused, const char* why) {
  if (whyRefused) *whyRefused = why;
  return std::nullopt;
}

}  // namespace

std::string NewIdentitySigningKey() {
  return crypto::NewSigningKeyPem();
}

std::string IdentityPublicKey(std::string_view signingKeyPem) {
  return crypto::PublicKeyPemOf(signingKeyPem);
}

std::vector<std::string> ParseIdentityKeys(std::string_view pemText) {
  try {
    return crypto::SplitPublicKeys(pemText);
  } catch (const std::invalid_argument& bad) {
    // Callers expect std::runtime_error for a bad key file, so the splitter's
    // std::invalid_argument is rethrown as that, with a prefix saying which input was at fault.
    throw std::runtime_error(std::string("identity keys: ") + bad.what());
  }
}

std::string SignIdentityToken(const IdentityClaims& claims, std::string_view signingKeyPem) {
  if (signingKeyPem.empty()) throw std::invalid_argument("identity tokens need a signing key");
  // The ordered type writes the members in the order given here. Verification looks them up by
  // name, so it does not depend on that order.
  nlohmann::ordered_json payload = {{"provider", claims.provider},
                                    {"sub", claims.subject},
                                    {"name", claims.name},
                                    {"exp", claims.expiresAt}};
  const std::string body = base64::EncodeUrl(payload.dump());
  return body + "." + base64::EncodeUrl(crypto::Sign(signingKeyPem, body));
}

std::optional<IdentityClaims> VerifyIdentityToken(std::string_view token, const std::vector<std::string>& trustedKeys,
                                                  std::int64_t now, std::string* whyRefused) {
  if (trustedKeys.empty()) return Refuse(whyRefused, "no identity key is trusted");
  if (token.empty() || token.size() > kMaxTokenBytes) return Refuse(whyRefused, "token missing or too long");
  const std::size_t dot = token.find('.');
  // Exactly one dot is accepted: "a.b" passes, "ab" and "a.b.c" do not. The base64url alphabet has
  // no dot, so the separator cannot occur within a part.
  if (dot == std::string_view::npos || token.find('.', dot + 1) != std::string_view::npos)
    return Refuse(whyRefused, "token is not two parts");
  const std::string_view body = token.substr(0, dot);
  const std::optional<std::string> signature = base64::DecodeUrl(token.substr(dot + 1));
  if (!signature) return Refuse(whyRefused, "token signature is not base64url");
  bool signedByTrusted = false;
  // One match is enough, and the keys after it are not tried. This lets several providers' keys be
  // trusted side by side.
  for (const std::string& key : trustedKeys) signedByTrusted = signedByTrusted || crypto::Verify(key, body, *signature);
  if (!signedByTrusted) return Refuse(whyRefused, "token is not signed by a trusted key");
  const std::optional<std::string> payloadText = base64::DecodeUrl(body);
  if (!payloadText) return Refuse(whyRefused, "token payload is not base64url");
  const nlohmann::json payload = nlohmann::json::parse(*payloadText, nullptr, false);
  if (!payload.is_object()) return Refuse(whyRefused, "token payload is not a JSON object");
  // Gives null for a missing member and for one that is not text. The pointer leads into
  // `payload`, so it must not outlive it; the claims below take copies.
  const auto text = [&](const char* key) -> const std::string* {
    auto it = payload.find(key);
    return it != payload.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
  };
  const std::string* provider = text("provider");
  const std::string* subject = text("sub");
  const std::string* name = text("name");
  auto exp = payload.find("exp");
  if (!provider || !subject || subject->empty() || subject->size() > kMaxSubjectBytes ||
      exp == payload.end() || !exp->is_number_integer())
    return Refuse(whyRefused, "token payload lacks provider, subject or expiry");
  // The name is optional: absent or not text, it becomes an empty string in the claims instead of
  // a refusal.
  if (name && name->size() > kMaxNameBytes) return Refuse(whyRefused, "token name is too long");
  IdentityClaims claims{*provider, *subject, name ? *name : std::string(), exp->get<std::int64_t>()};
  if (claims.expiresAt <= now) return Refuse(whyRefused, "token has expired");
  return claims;
}

}  // namespace backend

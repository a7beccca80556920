/*
 * Signs players in and keeps them signed in. A device id or a verified identity token is looked up
 * as a credential that leads to a player, created on first use, and the sign-in answers with a
 * session token of which the store receives just the hash. On later requests Authenticate turns
 * the session hash back into context.playerId. PushRegistration and ChangeDisplayName act on that
 * id, so Authenticate must have run before them; the two sign-ins work without it.
 */
#include "backend/handlers/Accounts.hpp"

#include "backend/IdentityToken.hpp"
#include "backend/util/Base64.hpp"
#include "backend/util/Crypto.hpp"

namespace backend {
namespace {

constexpr const char* kDeviceCredential = "device";
constexpr std::size_t kMinDeviceIdBytes = 16;  // a device id is a secret: too short would be guessable
constexpr std::size_t kMaxDeviceIdBytes = 256;
constexpr std::size_t kMaxPushIdBytes = 4096;
constexpr int kPushTokensPerPlayer = 5;

struct SignedIn {
  std::string playerId;
  std::string token;
  bool newPlayer = false;
};

// The plain token exists only in the return value, for the client to keep. The store gets its
// SHA-256, so stored rows cannot be turned back into usable tokens, and a lost token means a new
// sign-in.
std::string NewSession(RequestContext& context, const std::string& playerId) {
  std::string token = base64::EncodeUrl(crypto::RandomBytes(32));
  context.store.PutSession(crypto::Sha256Hex(token), playerId, context.now);
  return token;
}

Json Reply(RequestContext& context, const SignedIn& in) {
  context.store.TouchPlayer(in.playerId, context.now);
  return Json{{"authToken", in.token},
              {"userId", in.playerId},
              {"displayName", Accounts::NameOf(context, in.playerId)},
              {"newPlayer", in.newPlayer}};
}

// The player of the request's session, when it has a valid one.
std::optional<std::string> CurrentPlayer(RequestContext& context) {
  if (context.sessionHash.empty()) return std::nullopt;
  std::optional<SessionRow> session = context.store.FindSession(context.sessionHash);
  // Expiry counts from the last use, not from the sign-in. With a lifetime of 3600 seconds, a
  // session idle for exactly 3600 still passes and one idle for 3601 does not.
  if (!session || context.now - session->lastUsed > context.settings.sessionLifetimeSeconds)
    return std::nullopt;
  return session->playerId;
}

// Works on bytes, and the unsigned type matters: where char is signed, UTF-8 bytes from 0x80 up
// would be negative and refused as control characters. Empty text passes, so callers test for that
// themselves.
bool IsPrintable(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

}  // namespace

void Accounts::Authenticate(RequestContext& context) {
  std::optional<std::string> player = CurrentPlayer(context);
  if (!player)
    throw BackendError(errors::kNotAuthenticated, "sign in first: the session is missing or has expired");
  context.playerId = *player;
  // Moves the session's idle period forward; without it a player in constant use would still be
  // signed out one lifetime after signing in.
  context.store.TouchSession(context.sessionHash, context.now);
  context.store.TouchPlayer(context.playerId, context.now);
}

Json Accounts::DeviceAuthentication(RequestContext& context, const Json& request) {
  const std::string& deviceId = TextAttribute(request, "deviceId");
  if (deviceId.size() < kMinDeviceIdBytes || deviceId.size() > kMaxDeviceIdBytes)
    throw BackendError(errors::kBadRequest, "a device id has 16 to 256 characters");
  // Housekeeping only: CurrentPlayer refuses expired sessions whether or not their rows are still
  // there.
  context.store.DeleteSessionsUnusedSince(context.now - context.settings.sessionLifetimeSeconds);
  // Only a hash of the device id is kept: it is the device's password.
  const std::string key = crypto::Sha256Hex(deviceId);
  SignedIn in;
  if (std::optional<std::string> known = context.store.FindCredential(kDeviceCredential, key)) {
    in.playerId = *known;
  } else {
    in.playerId = NewPlayerId(context.store, context.now);
    // The same device id gives the same hash, so the next sign-in finds this player. Without the
    // link each sign-in would create another one.
    context.store.LinkCredential(kDeviceCredential, key, in.playerId);
    in.newPlayer = true;
  }
  in.token = NewSession(context, in.playerId);
  return Reply(context, in);
}

// The outcome depends on whether the identity is already linked and whether the request has a
// valid session. A linked identity leads to its own player, an unlinked one joins the current
// player or gets a new one. A missing session is no error here.
Json Accounts::Connect(RequestContext& context, const Json& request, std::string_view provider,
                       const char* tokenMember) {
  const std::string& token = TextAttribute(request, tokenMember);
  const bool doNotLink = OptionalBool(request, "doNotLinkToCurrentPlayer", false);
  const bool switchIfPossible = OptionalBool(request, "switchIfPossible", false);
  std::string why;
  std::optional<IdentityClaims> claims =
      VerifyIdentityToken(token, context.settings.identityKeys, context.now, &why);
  // A valid token of another provider must not pass, because the subject is looked up below under
  // the requested provider's name. The precise reason goes to the log, while the client gets one
  // general answer.
  if (!claims || claims->provider != provider) {
    if (claims) why = "token is for another provider";
    context.log(LogLevel::Warning, std::string(provider) + " connect refused: " + why);
    throw BackendError(errors::kNotAuthenticated, "the identity token was refused");
  }
  const std::string kind(provider);
  const std::optional<std::string> current = CurrentPlayer(context);
  SignedIn in;
  if (std::optional<std::string> linked = context.store.FindCredential(kind, claims->subject)) {
    // Connecting again with one's own identity keeps the running session. If the identity belongs
    // to someone else, a signed-in player moves over only with switchIfPossible; doNotLink plays
    // no part in this branch.
    if (current && *current == *linked) {
      in = {*current, context.sessionToken, false};
    } else if (!current || switchIfPossible) {
      in = {*linked, NewSession(context, *linked), false};
    } else {
      throw BackendError(errors::kAlreadyLinked, "that account belongs to another player");
    }
  } else if (current && !doNotLink && !context.store.HasCredentialOfKind(*current, kind)) {
    context.store.LinkCredential(kind, claims->subject, *current);
    in = {*current, context.sessionToken, false};
  } else {
    // No player to link to (or the current one already has another account of this provider): a new player.
    const std::string id = NewPlayerId(context.store, context.now);
    // Also reached by a signed-in player who set doNotLink: he gets a new player with a session of
    // its own, and the current player stays as he was.
    context.store.LinkCredential(kind, claims->subject, id);
    in = {id, NewSession(context, id), true};
  }
  // The identity's name becomes the display name of an account that has none yet.
  std::optional<PlayerRow> player = context.store.FindPlayer(in.playerId);
  // An unsuitable name is passed over without failing the sign-in. This comes before Reply, which
  // reads the display name back from the store.
  if (player && player->displayName.empty() && !claims->name.empty() &&
      claims->name.size() <= context.settings.maxNameBytes && IsPrintable(claims->name))
    context.store.SetDisplayName(in.playerId, claims->name);
  return Reply(context, in);
}

Json Accounts::PushRegistration(RequestContext& context, const Json& request) {
  if (TextAttribute(request, "deviceOS") != "FCM")
    throw BackendError(errors::kBadRequest, "push registration needs the device OS \"FCM\"");
  const std::string& pushId = TextAttribute(request, "pushId");
  if (pushId.empty() || pushId.size() > kMaxPushIdBytes)
    throw BackendError(errors::kBadRequest, "a push id has 1 to 4096 characters");
  context.store.AddPushToken(context.playerId, pushId, context.now, kPushTokensPerPlayer);
  // Derived from the player and push id, so registering the same pair again returns the same 24
  // hex digits.
  return Json{{"registrationId", crypto::Sha256Hex(context.playerId + "/" + pushId).substr(0, 24)}};
}

Json Accounts::ChangeDisplayName(RequestContext& context, const Json& request) {
  const std::string& name = TextAttribute(request, "NEWNAME");
  // True for empty text as well as for spaces alone, since neither holds another character. Spaces
  // around a real name are kept.
  const bool blank = name.find_first_not_of(' ') == std::string::npos;
  if (blank || name.size() > context.settings.maxNameBytes || !IsPrintable(name))
    throw BackendError(
        errors::kBadRequest,
        "a display name has 1 to " + std::to_string(context.settings.maxNameBytes) + " printable characters");
  context.store.SetDisplayName(context.playerId, name);
  return Json::object();
}

std::string Accounts::NameOf(RequestContext& context, const std::string& playerId) {
  std::optional<PlayerRow> player = context.store.FindPlayer(playerId);
  if (player && !player->displayName.empty()) return player->displayName;
  // Reached only without a display name, so the usual case avoids loading the whole record. With
  // no usable name in either place the result is empty.
  if (std::optional<Json> user = LoadDocument(context, playerId, "user")) {
    auto name = user->find("userName");
    if (name != user->end() && name->is_string()) return name->get<std::string>();
  }
  return {};
}

}  // namespace backend

#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "backend/Settings.hpp"
#include "backend/store/Store.hpp"

// What every handler works with: the request's transaction, the settings, the time, and who is asking.
namespace backend {

// Documents keep their members in the order they arrived.
using Json = nlohmann::ordered_json;

// The short codes of the "error" member of a refused request.
namespace errors {
inline constexpr const char* kBadRequest = "BAD_REQUEST";
inline constexpr const char* kNotAuthenticated = "NOT_AUTHENTICATED";
inline constexpr const char* kForbidden = "FORBIDDEN";
inline constexpr const char* kNotFound = "NOT_FOUND";
inline constexpr const char* kTooLarge = "TOO_LARGE";
inline constexpr const char* kNoMatch = "NO_MATCH";
inline constexpr const char* kUnknownRequest = "UNKNOWN_REQUEST";
inline constexpr const char* kAlreadyLinked = "ACCOUNT_ALREADY_LINKED";
inline constexpr const char* kUnavailable = "UNAVAILABLE";
}  // namespace errors

// A refused request: its transaction is rolled back and the client gets
// {"error":{"error":code,"message":...}}.
class BackendError : public std::runtime_error {
 public:
  BackendError(const char* code, const std::string& message) : std::runtime_error(message), code(code) {}
  const char* code;
};

using LogFunction = std::function<void(LogLevel, const std::string&)>;

struct RequestContext {
  StoreTransaction& store;
  const Settings& settings;
  const LogFunction& log;
  std::int64_t now = 0;
  std::string playerId;     // the session's player; empty before sign-in
  std::string sessionHash;  // hash of the session token the request came with
  std::string sessionToken;
  // What a handler found on an earlier run of the same request, one that stopped at its first write to be run
  // again where writes go, and may use again rather than look for it twice: only a choice that stays sound
  // when made on a moment older view of the store. Null where requests are not run twice.
  Json* carried = nullptr;
};

// Rank points are 32-bit in the documents; arithmetic on them is done in 64 bits.
inline constexpr std::int64_t kMaxInt = 2147483647;

bool IsPlayerId(std::string_view text);
// The id in its stored (lower-case) form, or nothing when the text is not 24 hexadecimal digits.
std::optional<std::string> ParsePlayerId(std::string_view text);
std::string NewPlayerId(StoreTransaction& store, std::int64_t now);

// Attribute readers: a missing attribute or one of the wrong type is refused as BAD_REQUEST.
const std::string& TextAttribute(const Json& request, const char* name);
// A missing or null text reads as empty.
std::string OptionalText(const Json& request, const char* name);
std::int64_t NumberAttribute(const Json& request, const char* name);
const Json& ObjectAttribute(const Json& request, const char* name);
bool OptionalBool(const Json& request, const char* name, bool fallback);

// The player an attribute names: empty means the session's own player; anything else must be a player id.
std::string NamedPlayer(const RequestContext& context, const Json& request, const char* name);
bool IsOwn(const RequestContext& context, const std::string& playerId);

// Parses a stored document; a store that holds a broken one is reported and read as missing.
std::optional<Json> LoadDocument(const RequestContext& context, const std::string& playerId,
                                 const std::string& name);

}  // namespace backend

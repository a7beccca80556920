/*
 * Reads the parts of a request that handlers share: typed attributes, player ids and stored
 * documents. The attribute readers throw BackendError on a bad value, so a handler can use the
 * result without testing its type again. Ids from requests go through ParsePlayerId into one
 * lower-case form, which is what lets IsOwn compare plain strings.
 */
#include "backend/handlers/RequestContext.hpp"

#include <cctype>

#include "backend/util/Crypto.hpp"
#include "backend/util/JsonDepth.hpp"

namespace backend {

bool IsPlayerId(std::string_view text) {
  if (text.size() != 24) return false;
  // The cast is needed because isxdigit is undefined for negative values, which a plain char may
  // hold.
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

std::optional<std::string> ParsePlayerId(std::string_view text) {
  if (!IsPlayerId(text)) return std::nullopt;
  std::string id(text);
  for (char& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return id;
}

std::string NewPlayerId(StoreTransaction& store, std::int64_t now) {
  for (;;) {
    std::string id = crypto::RandomHex(12);
    // CreatePlayer returns false when the id is taken; the loop then draws another.
    if (store.CreatePlayer(id, now)) return id;
  }
}

// Returns a reference into request, so it is valid only while request lives and the member is
// unchanged. An empty string passes; a caller that needs text must check for it.
const std::string& TextAttribute(const Json& request, const char* name) {
  auto it = request.find(name);
  if (it == request.end() || !it->is_string())
    throw BackendError(errors::kBadRequest, std::string("the text attribute \"") + name + "\" is missing");
  return it->get_ref<const std::string&>();
}

std::string OptionalText(const Json& request, const char* name) {
  auto it = request.find(name);
  if (it == request.end() || it->is_null()) return {};
  if (!it->is_string())
    throw BackendError(errors::kBadRequest, std::string("the attribute \"") + name + "\" must be a text");
  return it->get<std::string>();
}

std::int64_t NumberAttribute(const Json& request, const char* name) {
  auto it = request.find(name);
  if (it == request.end() || !it->is_number_integer())
    throw BackendError(errors::kBadRequest, std::string("the number attribute \"") + name + "\" is missing");
  return it->get<std::int64_t>();
}

const Json& ObjectAttribute(const Json& request, const char* name) {
  auto it = request.find(name);
  if (it == request.end() || !it->is_object())
    throw BackendError(errors::kBadRequest,
                       std::string("the attribute \"") + name + "\" must be a JSON object");
  return *it;
}

bool OptionalBool(const Json& request, const char* name, bool fallback) {
  auto it = request.find(name);
  if (it == request.end() || it->is_null()) return fallback;
  if (!it->is_boolean())
    throw BackendError(errors::kBadRequest,
                       std::string("the attribute \"") + name + "\" must be true or false");
  return it->get<bool>();
}

std::string NamedPlayer(const RequestContext& context, const Json& request, const char* name) {
  const std::string text = OptionalText(request, name);
  if (text.empty()) return context.playerId;
  std::optional<std::string> id = ParsePlayerId(text);
  if (!id) throw BackendError(errors::kBadRequest, std::string("\"") + name + "\" is not a player id");
  return *id;
}

bool IsOwn(const RequestContext& context, const std::string& playerId) {
  return playerId == context.playerId;
}

std::optional<Json> LoadDocument(const RequestContext& context, const std::string& playerId,
                                 const std::string& name) {
  std::optional<std::string> text = context.store.GetDocument(playerId, name);
  if (!text) return std::nullopt;
  // Nesting is measured on the text before it is parsed. Text that is too deep becomes a null
  // value and so takes the same path as broken JSON.
  Json document = NestingWithin(*text, kMostStoredNesting) ? Json::parse(*text, nullptr, false) : Json();
  if (!document.is_object()) {
    context.log(LogLevel::Error, "stored document \"" + name + "\" of player " + playerId + " is unreadable");
    // The caller cannot tell a broken document from a missing one; the log line is the only
    // difference.
    return std::nullopt;
  }
  return document;
}

}  // namespace backend

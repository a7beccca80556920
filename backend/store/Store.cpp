/*
 * Fallback for stores that cannot edit JSON themselves: it reads the text through the virtual
 * GetDocument, changes one member in memory and hands back new text.
 */
#include "backend/store/Store.hpp"

#include <nlohmann/json.hpp>

#include "backend/util/JsonDepth.hpp"

namespace backend {

std::optional<std::string> StoreTransaction::DocumentWithMember(const std::string& playerId,
                                                                const std::string& name, const std::string& member,
                                                                const std::string& valueJson) {
  using Json = nlohmann::ordered_json;  // members keep their order
  std::optional<std::string> text = GetDocument(playerId, name);
  if (!text) return std::nullopt;
  // Text nested too deeply becomes null and malformed text a discarded value; neither is an
  // object, so both end in the empty result.
  Json document = NestingWithin(*text, kMostStoredNesting) ? Json::parse(*text, nullptr, false) : Json();
  if (!document.is_object()) return std::string();
  // Unlike the parse above, this one throws on malformed valueJson. An existing member keeps its
  // place; a new one goes last.
  document[member] = Json::parse(valueJson);
  // Invalid UTF-8 is written as U+FFFD, where the default handler would throw.
  return document.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace backend

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "backend/handlers/RequestContext.hpp"

namespace backend {

// The rules the backend knows about the player's "user" document: the type of each member the game declares,
// and the member paths a single-field update may write.
class UserDocument {
 public:
  // Refuses (BAD_REQUEST) a declared member of the wrong type, and (FORBIDDEN) a "userId" naming another
  // player.
  static void Check(const Json& document, const std::string& ownerId);
  // Check, and also refuses (BAD_REQUEST) a record that lacks a declared member: a save replaces the whole
  // stored record, so a partial one would reset what it leaves out.
  static void CheckWhole(const Json& document, const std::string& ownerId);
  // A whole record: every declared member, each at its type's empty value (0, "", []).
  static Json Blank();
  // An integer member, 0 when it is missing.
  static std::int64_t Int(const Json& document, const char* field);
  // The field a single-field update path writes, or nothing for a path the game does not use.
  static std::optional<std::string> FieldOfPath(std::string_view path);
  // The text value converted to the field's stored type; refuses a value that does not convert.
  static Json ValueFromText(const std::string& field, const std::string& value);
};

}  // namespace backend

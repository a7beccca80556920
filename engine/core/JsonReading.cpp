/*
 * Measures size and bracket depth in one pass over the raw text, without building any value.
 */
#include "engine/core/JsonReading.hpp"

#include "engine/core/Log.hpp"

namespace JsonReading {

std::string OutOfBounds(std::string_view text, std::size_t maxBytes) {
  if (text.size() > maxBytes) return Log::Concat("a text of ", text.size(), " bytes, at most ", maxBytes);
  std::size_t depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    // Brackets inside a string are not nesting, and an escaped quote does not end the string.
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // The 64th open level passes; the 65th is refused.
      if (++depth > kMaxDepth) return Log::Concat("nested deeper than ", kMaxDepth, " levels");
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return {};
}

}  // namespace JsonReading

/*
 * Scans the text once with a bracket counter and a small string state, stopping at the first
 * bracket that goes too deep: "[[1]]" fails a limit of 1.
 */
#include "backend/util/JsonDepth.hpp"

namespace backend {

bool NestingWithin(std::string_view jsonText, std::size_t maxDepth) {
  std::size_t depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : jsonText) {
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
      if (++depth > maxDepth) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // An unmatched closing bracket is ignored at depth 0, where the unsigned counter would wrap.
      --depth;
    }
  }
  return true;
}

}  // namespace backend

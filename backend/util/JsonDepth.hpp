#pragma once
#include <cstddef>
#include <string_view>

// Nesting depth of JSON text, measured before it is parsed: a deep document costs a stack frame per level
// wherever it is copied, compared or written out, so it must never be built at all.
namespace backend {

// False when objects and lists nest deeper than maxDepth anywhere in the text. Brackets inside strings do
// not count; malformed text is left for the parser to refuse.
bool NestingWithin(std::string_view jsonText, std::size_t maxDepth);

}  // namespace backend

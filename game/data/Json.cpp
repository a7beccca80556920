#include "game/data/Json.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/JsonReading.hpp"
#include "engine/core/Settings.hpp"

namespace game::json {

namespace {
// The backend's own default, for a settings file without the key.
constexpr int kDefaultMaxDocumentBytes = 256 * 1024;
}  // namespace

Json Write(int value) {
  return Json(value);
}

Json Write(float value) {
  if (!std::isfinite(value)) {
    // JSON has no infinity or NaN; a broken number must not make the whole document unreadable.
    Log::Warning("a non-finite number was stored as 0");
    return Json(0.0);
  }
  // Go through the shortest text of the float so 0.1f is stored as 0.1, not 0.10000000149011612.
  char text[32];
  auto written = std::to_chars(text, text + sizeof text, value);
  double shortest = 0;
  std::from_chars(text, written.ptr, shortest);
  return Json(shortest);
}

Json Write(bool value) {
  return Json(value);
}
Json Write(const std::string& value) {
  return Json(value);
}

std::string Dump(const Json& value) {
  // Texts that are not valid UTF-8 are written with replacement characters rather than failing the save.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

ReadResult TypeMismatch(const char* expected, const Json& got) {
  return ReadResult::Fail(Log::Concat("expected ", expected, ", got ", got.type_name()));
}

ReadResult AtIndex(ReadResult inner, std::size_t index) {
  std::string where = "[";
  where += std::to_string(index);
  where += ']';
  if (!inner.path.empty() && inner.path.front() != '[') where.push_back('.');
  inner.path.insert(0, where);
  return inner;
}

ReadResult AtMember(ReadResult inner, const char* name) {
  std::string where = name;
  if (!inner.path.empty() && inner.path.front() != '[') where.push_back('.');
  inner.path.insert(0, where);
  return inner;
}

ReadResult Read(const Json& value, int& out, const Range* range) {
  long long number = 0;
  if (value.is_number_unsigned()) {
    const std::uint64_t raw = value.get<std::uint64_t>();
    if (raw > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
      return ReadResult::Fail("integer out of range");
    number = static_cast<long long>(raw);
  } else if (value.is_number_integer()) {
    number = value.get<std::int64_t>();
  } else if (value.is_number_float()) {
    // A peer that keeps every number as a double writes 3.0 for 3; only whole values count.
    const double raw = value.get<double>();
    if (std::floor(raw) != raw || std::fabs(raw) > 4e9) return TypeMismatch("an integer", value);
    number = static_cast<long long>(raw);
  } else {
    return TypeMismatch("an integer", value);
  }
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
    return ReadResult::Fail("integer out of range");
  if (range && (number < range->min || number > range->max))
    return ReadResult::Fail(Log::Concat(number, " is outside ", range->min, " to ", range->max));
  out = static_cast<int>(number);
  return {};
}

ReadResult Read(const Json& value, float& out) {
  if (!value.is_number()) return TypeMismatch("a number", value);
  const double raw = value.get<double>();
  if (std::fabs(raw) > std::numeric_limits<float>::max()) return ReadResult::Fail("number out of range");
  out = static_cast<float>(raw);
  return {};
}

ReadResult Read(const Json& value, bool& out) {
  if (!value.is_boolean()) return TypeMismatch("true or false", value);
  out = value.get<bool>();
  return {};
}

ReadResult Read(const Json& value, std::string& out) {
  // A text without value is null in the document.
  if (value.is_null()) {
    out.clear();
    return {};
  }
  if (!value.is_string()) return TypeMismatch("a text", value);
  out = value.get<std::string>();
  return {};
}

std::size_t MaxDocumentBytes() {
  const int bytes = Settings::GetInt("backend.maxDocumentBytes", kDefaultMaxDocumentBytes);
  return bytes > 0 ? static_cast<std::size_t>(bytes) : kDefaultMaxDocumentBytes;
}

ReadResult Parse(std::string_view text, Json& out, std::size_t maxBytes) {
  if (text.empty()) return ReadResult::Fail("empty document");
  const std::string why = JsonReading::Parse(text, maxBytes, out);
  if (!why.empty()) return ReadResult::Fail(why);
  return {};
}

void LogRejected(std::string_view what, const ReadResult& result) {
  Log::Error(what, " rejected, the record is kept as it was: ", result.Describe());
}

}  // namespace game::json

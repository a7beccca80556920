#pragma once
// The one place that knows how records become JSON and back. Include it only from sources.
//
// Each record's source lists its fields once, in declaration order, in a Fields(record, visitor) template;
// the same list writes the document and reads it, so member order and names cannot drift apart.
// Documents are compact, members are the field names, unknown members are ignored and missing members keep
// the values of a freshly made record. A document is read into a fresh record and only assigned to the live
// one when the whole of it was good, so a bad reply never leaves a half-read record behind.
#include <concepts>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/data/ReadResult.hpp"

namespace game {

// Lets one Fields template serve both the writer (const record) and the reader.
template <class R, class T>
concept RecordRef = std::same_as<std::remove_const_t<R>, T>;

}  // namespace game

namespace game::json {

using Json = nlohmann::ordered_json;

// The largest stored document, as the backend stores it: the setting "backend.maxDocumentBytes", which the
// embedded backend and the server read too. A larger text is refused before parsing, and a larger save is
// never sent.
std::size_t MaxDocumentBytes();
// Tables and levels under assets/ are ours, read once: a looser bound.
inline constexpr std::size_t kMaxTableBytes = 8u * 1024u * 1024u;

// Caps for the editor tables under assets/tables: rows of one table, and entries of a per-level list.
inline constexpr std::size_t kMaxTableRows = 1024;
inline constexpr std::size_t kMaxTableListEntries = 1024;

// Inclusive bounds of an int that is used as an index or kind; a document outside them is refused.
struct Range {
  long long min;
  long long max;
};
// The most elements a list read from a document may hold; a longer list refuses the document.
struct Cap {
  std::size_t max;
};

// ---- writing --------------------------------------------------------------------------------------------

Json Write(int value);
Json Write(float value);
Json Write(bool value);
Json Write(const std::string& value);

template <class T>
requires requires(const T& record) {
  ToJsonValue(record);
}
Json Write(const T& record) {
  return ToJsonValue(record);
}

template <class T>
Json Write(const std::vector<T>& list) {
  Json out = Json::array();
  for (const T& element : list) out.push_back(Write(element));
  return out;
}

// A record that may hold one of several shapes writes the shape it holds; the empty shape is null.
inline Json Write(std::monostate) {
  return nullptr;
}
template <class... Shapes>
Json Write(const std::variant<Shapes...>& value) {
  return std::visit([](const auto& shape) { return Write(shape); }, value);
}

class ObjectWriter {
 public:
  // Bounds only matter when reading.
  template <class T, class... Bounds>
  void operator()(const char* name, const T& value, Bounds...) {
    out_[name] = Write(value);
  }
  Json Take() { return std::move(out_); }

 private:
  Json out_ = Json::object();
};

template <class T>
Json WriteObject(const T& record) {
  ObjectWriter writer;
  Fields(record, writer);
  return writer.Take();
}

// Compact text, no whitespace between tokens.
std::string Dump(const Json& value);

// ---- reading --------------------------------------------------------------------------------------------

ReadResult Read(const Json& value, int& out, const Range* range = nullptr);
ReadResult Read(const Json& value, float& out);
ReadResult Read(const Json& value, bool& out);
ReadResult Read(const Json& value, std::string& out);

template <class T>
requires requires(const Json& value, T& record) {
  ReadJsonValue(value, record);
}
ReadResult Read(const Json& value, T& record) {
  return ReadJsonValue(value, record);
}

// Reads into the shape the record already holds: the reader never picks a shape from the document.
inline ReadResult Read(const Json&, std::monostate&) {
  return {};
}
template <class... Shapes>
ReadResult Read(const Json& value, std::variant<Shapes...>& record) {
  return std::visit([&](auto& shape) { return Read(value, shape); }, record);
}

// Prefixes the location of a failure inside a list or an object.
ReadResult AtIndex(ReadResult inner, std::size_t index);
ReadResult AtMember(ReadResult inner, const char* name);
ReadResult TypeMismatch(const char* expected, const Json& got);

// Every element starts as a freshly made T, so members it lacks keep T's defaults.
template <class T>
ReadResult ReadList(const Json& value, std::vector<T>& out, Cap cap, const Range* range = nullptr) {
  out.clear();
  if (value.is_null()) return {};
  if (!value.is_array()) return TypeMismatch("an array", value);
  if (value.size() > cap.max)
    return ReadResult::Fail(Log::Concat("list of ", value.size(), " entries, at most ", cap.max, " allowed"));
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    T element{};
    ReadResult result;
    if constexpr (std::is_same_v<T, int>)
      result = Read(value[i], element, range);
    else
      result = Read(value[i], element);
    if (!result) return AtIndex(std::move(result), i);
    out.push_back(std::move(element));
  }
  return {};
}

class ObjectReader {
 public:
  explicit ObjectReader(const Json& object) : object_(object) {}

  template <class T>
  void operator()(const char* name, T& value) {
    Member(name, [&](const Json& member) { return Read(member, value); });
  }
  void operator()(const char* name, int& value, Range range) {
    Member(name, [&](const Json& member) { return Read(member, value, &range); });
  }
  template <class T>
  void operator()(const char* name, std::vector<T>& list, Cap cap) {
    Member(name, [&](const Json& member) { return ReadList(member, list, cap); });
  }
  void operator()(const char* name, std::vector<int>& list, Cap cap, Range range) {
    Member(name, [&](const Json& member) { return ReadList(member, list, cap, &range); });
  }

  ReadResult Take() { return std::move(result_); }

 private:
  template <class F>
  void Member(const char* name, F&& read) {
    if (!result_.Ok()) return;
    auto found = object_.find(name);
    if (found == object_.end()) return;  // missing: keep the default
    ReadResult result = read(*found);
    if (!result) result_ = AtMember(std::move(result), name);
  }

  const Json& object_;
  ReadResult result_;
};

// A nested record that is null keeps its defaults, as a missing one does.
template <class T>
ReadResult ReadObject(const Json& value, T& record) {
  if (value.is_null()) return {};
  if (!value.is_object()) return TypeMismatch("an object", value);
  ObjectReader reader(value);
  Fields(record, reader);
  return reader.Take();
}

// Parses a whole document text; refuses empty, oversized, too deeply nested, malformed and truncated texts.
ReadResult Parse(std::string_view text, Json& out, std::size_t maxBytes = MaxDocumentBytes());

void LogRejected(std::string_view what, const ReadResult& result);

// Reads a whole document into a fresh record and replaces the live one only when all of it was good.
template <class T>
ReadResult ReadDocumentValue(const Json& value, T& live, std::string_view what) {
  ReadResult result;
  T fresh{};
  if (!value.is_object())
    result = TypeMismatch("an object", value);
  else
    result = ReadJsonValue(value, fresh);
  if (!result) {
    LogRejected(what, result);
    return result;
  }
  live = std::move(fresh);
  return result;
}

template <class T>
ReadResult ReadDocument(std::string_view text, T& live, std::string_view what) {
  Json value;
  ReadResult parsed = Parse(text, value);
  if (!parsed) {
    LogRejected(what, parsed);
    return parsed;
  }
  return ReadDocumentValue(value, live, what);
}

// An editor table: a JSON array of rows, at most cap rows.
template <class T>
ReadResult ReadTable(std::string_view text, std::vector<T>& live, Cap cap, std::string_view what) {
  Json value;
  ReadResult result = Parse(text, value, kMaxTableBytes);
  std::vector<T> fresh;
  if (result) result = value.is_array() ? ReadList(value, fresh, cap) : TypeMismatch("an array", value);
  if (!result) {
    LogRejected(what, result);
    return result;
  }
  live = std::move(fresh);
  return result;
}

}  // namespace game::json

// Defines ToJsonValue and ReadJsonValue of a record from its Fields list (use inside namespace game).
#define MECHASQUAD_JSON_RECORD(Type)                                \
  json::Json ToJsonValue(const Type& record) {                      \
    return json::WriteObject(record);                               \
  }                                                                 \
  ReadResult ReadJsonValue(const json::Json& value, Type& record) { \
    return json::ReadObject(value, record);                         \
  }

// Defines the text form of a stored document: ToJson, FromJson and FromJsonValue.
#define MECHASQUAD_JSON_DOCUMENT(Type, what)                        \
  std::string ToJson(const Type& record) {                          \
    return json::Dump(ToJsonValue(record));                         \
  }                                                                 \
  ReadResult FromJson(std::string_view text, Type& record) {        \
    return json::ReadDocument(text, record, what);                  \
  }                                                                 \
  ReadResult FromJsonValue(const json::Json& value, Type& record) { \
    return json::ReadDocumentValue(value, record, what);            \
  }

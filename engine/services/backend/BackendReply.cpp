/*
 * Parses the reply text once into a shared, constant document and answers typed questions about
 * it. Parse sorts a reply into either an error object or values, and Error builds the same shape
 * for faults found on the client's side. The getters never convert between kinds: a member that is
 * absent or of another type gives an empty result.
 */
#include "engine/services/backend/BackendReply.hpp"

#include <nlohmann/json.hpp>

// Documents keep the member order their writer gave.
using Json = nlohmann::ordered_json;

struct BackendReply::Data {
  Json error;   // null when none
  Json values;  // script data, or the reply itself for non-event requests
};

BackendReply BackendReply::Parse(const std::string& replyJson) {
  Json parsed = Json::parse(replyJson, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object())
    return Error("malformed", "the reply is not a JSON object");
  auto data = std::make_shared<Data>();
  // An error wins over script data, and values then stays null, so the getters find nothing. A
  // plain string is wrapped: "timeout" becomes {"error": "timeout"}, which lets ErrorText() find
  // the code either way.
  if (auto error = parsed.find("error"); error != parsed.end()) {
    data->error = error->is_object()
                      ? *error
                      : Json{{"error", error->is_string() ? error->get<std::string>() : "error"}};
  } else if (auto script = parsed.find("scriptData"); script != parsed.end() && script->is_object()) {
    data->values = *script;
  } else {
    data->values = std::move(parsed);
  }
  BackendReply reply;
  reply.data_ = std::move(data);
  reply.raw_ = replyJson;
  return reply;
}

BackendReply BackendReply::Error(const std::string& code, const std::string& message) {
  auto data = std::make_shared<Data>();
  data->error = {{"error", code}, {"message", message}};
  BackendReply reply;
  // Must come before the next line, which moves data away.
  reply.raw_ = Json{{"error", data->error}}.dump();
  reply.data_ = std::move(data);
  return reply;
}

bool BackendReply::HasErrors() const {
  // A default-constructed reply has no data and counts as an error, though its ErrorText is "".
  return !data_ || !data_->error.is_null();
}

bool BackendReply::Unanswered() const {
  if (!HasErrors()) return false;
  const std::string code = ErrorText();
  return code == "unavailable" || code == "timeout" || code == "malformed";
}

std::string BackendReply::ErrorText(const std::string& member) const {
  if (!data_ || !data_->error.is_object()) return "";
  auto it = data_->error.find(member);
  if (it == data_->error.end()) return "";
  return it->is_string() ? it->get<std::string>() : it->dump();
}

namespace {
// The pointer leads into the reply's own document and is valid only while that lives.
const Json* Member(const Json& values, const std::string& name) {
  if (!values.is_object()) return nullptr;
  auto it = values.find(name);
  return it == values.end() ? nullptr : &*it;
}
}  // namespace

bool BackendReply::Has(const std::string& member) const {
  return data_ && Member(data_->values, member);
}

std::optional<std::string> BackendReply::GetString(const std::string& member) const {
  const Json* v = data_ ? Member(data_->values, member) : nullptr;
  if (!v || !v->is_string()) return std::nullopt;
  return v->get<std::string>();
}

std::optional<long long> BackendReply::GetNumber(const std::string& member) const {
  const Json* v = data_ ? Member(data_->values, member) : nullptr;
  if (!v || !v->is_number()) return std::nullopt;
  // A fraction is cut towards zero: 2.7 gives 2 and -2.7 gives -2.
  return v->is_number_integer() ? v->get<long long>() : static_cast<long long>(v->get<double>());
}

std::optional<bool> BackendReply::GetBool(const std::string& member) const {
  const Json* v = data_ ? Member(data_->values, member) : nullptr;
  if (!v || !v->is_boolean()) return std::nullopt;
  return v->get<bool>();
}

// A null member counts as absent here, although Has reports it. A string keeps its quotes, since
// the result is JSON text to be parsed again.
std::optional<std::string> BackendReply::GetJsonText(const std::string& member) const {
  const Json* v = data_ ? Member(data_->values, member) : nullptr;
  if (!v || v->is_null()) return std::nullopt;
  return v->dump();
}

std::vector<std::string> BackendReply::GetStringList(const std::string& member) const {
  std::vector<std::string> out;
  const Json* v = data_ ? Member(data_->values, member) : nullptr;
  if (!v || !v->is_array()) return out;
  // Items of another type are skipped: ["a", 1, "b"] gives a and b.
  for (const Json& item : *v)
    if (item.is_string()) out.push_back(item.get<std::string>());
  return out;
}

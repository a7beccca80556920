#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A reply of the backend: either errors (named error members) or script data (named members
// holding values or JSON documents).
class BackendReply {
 public:
  // A reply from the JSON text the transport brought back; a text that is no JSON object is an
  // error reply "malformed".
  static BackendReply Parse(const std::string& replyJson);
  static BackendReply Error(const std::string& code, const std::string& message = "");

  bool HasErrors() const;
  // The request got no answer of the service: it was not reached, did not answer in time, or sent
  // back something that is no reply. Any other error is the service's own answer.
  bool Unanswered() const;
  // An error member as text ("" when absent): ErrorText("error") is the error code.
  std::string ErrorText(const std::string& member = "error") const;
  // A member of the script data (or, for account and leaderboard replies, of the reply itself).
  bool Has(const std::string& member) const;
  std::optional<std::string> GetString(const std::string& member) const;
  std::optional<long long> GetNumber(const std::string& member) const;
  std::optional<bool> GetBool(const std::string& member) const;
  std::optional<std::string> GetJsonText(const std::string& member) const;
  std::vector<std::string> GetStringList(const std::string& member) const;
  const std::string& raw() const { return raw_; }

 private:
  struct Data;
  std::shared_ptr<const Data> data_;
  std::string raw_;
};

#pragma once
#include <string>
#include <utility>

namespace game {

// The outcome of reading a stored document: empty message on success, else where and why it failed.
struct ReadResult {
  std::string
      path;  // member path inside the document, e.g. "currentQuest[3].CheckState"; empty for the whole
  std::string message;  // empty when the read succeeded

  bool Ok() const { return message.empty(); }
  explicit operator bool() const { return Ok(); }
  std::string Describe() const { return path.empty() ? message : path + ": " + message; }

  static ReadResult Fail(std::string why) { return ReadResult{{}, std::move(why)}; }
};

}  // namespace game

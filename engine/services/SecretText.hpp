#pragma once
#include <iosfwd>
#include <string>
#include <utility>

// A token, code, key or receipt secret. It cannot be streamed, so it cannot reach the log by
// accident: code that needs the characters asks for them by name with Reveal().
class SecretText {
 public:
  SecretText() = default;
  explicit SecretText(std::string value) : value_(std::move(value)) {}

  const std::string& Reveal() const { return value_; }
  bool empty() const { return value_.empty(); }
  friend bool operator==(const SecretText&, const SecretText&) = default;

 private:
  std::string value_;
};

std::ostream& operator<<(std::ostream&, const SecretText&) = delete;

#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>

#include "backend/Backend.hpp"
#include "backend/Settings.hpp"
#include "tests/support/backend/BackendTransport.hpp"

namespace testing_backend {

// The identity provider's keys and the league table every backend test runs with (the server gets the same
// files): tokens signed with TestSigningKey() are trusted, the keys file holds its public key (and that of
// an ECDSA key, tests/fixtures/backend/identity_signing_key_ecdsa.pem).
std::string TestRaidRulesPath();
std::string TestIdentityKeysPath();
const std::string& TestSigningKey();

// A fixed clock a test can move.
struct TestClock {
  std::int64_t now = 1800000000;  // 2027-01-15 08:00:00 UTC
};

// Settings with the test secret and rules, the clock given, and a log that keeps quiet about refusals.
backend::Settings TestSettings(std::shared_ptr<TestClock> clock);

struct SignedInPlayer {
  std::string token;
  std::string id;
};

// Request helpers for tests that are not table rows.
SignedInPlayer SignInDevice(BackendTransport& transport, const std::string& deviceId);
nlohmann::json Call(BackendTransport& transport, const std::string& token, const nlohmann::json& request);
nlohmann::json Event(BackendTransport& transport, const std::string& token, const std::string& eventKey,
                     nlohmann::json attributes = nlohmann::json::object());
// The "error" code of a refused reply, "" for a good one.
std::string ErrorOf(const nlohmann::json& reply);

// The backend on an in-memory store, reached in-process.
class EmbeddedTransport : public BackendTransport {
 public:
  EmbeddedTransport();
  std::string Send(const std::string& token, const std::string& body) override;
  TestClock& Clock() { return *clock; }
  backend::Backend& Backend() { return *service; }

 private:
  std::shared_ptr<TestClock> clock;
  std::unique_ptr<backend::Backend> service;
};

}  // namespace testing_backend

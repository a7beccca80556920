/*
 * Drives a backend from tests through JSON text and supplies the fixture files and settings it
 * runs on. SignInDevice and Event build requests and pass them to Call, which serialises them,
 * sends them through whichever BackendTransport it is given and parses the reply.
 * EmbeddedTransport answers in-process from an in-memory store. Sign in first, since later calls
 * carry the returned token.
 */
#include "tests/support/backend/TestBackend.hpp"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "backend/IdentityToken.hpp"
#include "backend/store/SqliteStore.hpp"
#include "tests/support/TestPaths.hpp"

namespace testing_backend {

std::string TestRaidRulesPath() {
  return TestFixturesDir() + "/backend/raid_rules.json";
}

std::string TestIdentityKeysPath() {
  return TestFixturesDir() + "/backend/identity_keys.pem";
}

namespace {
std::string ReadFixture(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
}  // namespace

// Read on the first call and kept, so the reference stays valid; a failed read throws and is
// retried next call.
const std::string& TestSigningKey() {
  static const std::string key = ReadFixture(TestFixturesDir() + "/backend/identity_signing_key.pem");
  return key;
}

backend::Settings TestSettings(std::shared_ptr<TestClock> clock) {
  backend::Settings settings;
  settings.identityKeys = backend::ParseIdentityKeys(ReadFixture(TestIdentityKeysPath()));
  settings.raidRules = backend::LoadRaidRules(TestRaidRulesPath());
  // The lambda shares ownership of the clock, so changing now through another pointer changes the
  // backend's time.
  settings.clock = [clock] { return clock->now; };
  settings.log = [](backend::LogLevel level, const std::string& text) {
    if (level == backend::LogLevel::Error) std::fprintf(stderr, "backend error: %s\n", text.c_str());
  };
  return settings;
}

SignedInPlayer SignInDevice(BackendTransport& transport, const std::string& deviceId) {
  const nlohmann::json reply =
      Call(transport, "",
           {{"@type", "DeviceAuthenticationRequest"}, {"deviceId", deviceId}, {"deviceOS", "test"}});
  if (!reply.contains("authToken")) throw std::runtime_error("device sign-in failed: " + reply.dump());
  return {reply["authToken"].get<std::string>(), reply["userId"].get<std::string>()};
}

nlohmann::json Call(BackendTransport& transport, const std::string& token, const nlohmann::json& request) {
  return nlohmann::json::parse(transport.Send(token, request.dump()));
}

// Takes attributes by value, so the caller's object is untouched; its own "@type" or "eventKey"
// would be overwritten.
nlohmann::json Event(BackendTransport& transport, const std::string& token, const std::string& eventKey,
                     nlohmann::json attributes) {
  attributes["@type"] = "LogEventRequest";
  attributes["eventKey"] = eventKey;
  return Call(transport, token, attributes);
}

// Empty means no error: {"error":{"error":"X"}} gives "X", {"error":{}} gives "?".
std::string ErrorOf(const nlohmann::json& reply) {
  return reply.contains("error") ? reply["error"].value("error", std::string("?")) : std::string();
}

// clock must be declared before service, because members initialise in declaration order and
// TestSettings copies the pointer.
EmbeddedTransport::EmbeddedTransport()
    : clock(std::make_shared<TestClock>()),
      service(std::make_unique<backend::Backend>(backend::SqliteStore::InMemory(), TestSettings(clock))) {}

std::string EmbeddedTransport::Send(const std::string& token, const std::string& body) {
  return service->Handle(token, body);
}

}  // namespace testing_backend

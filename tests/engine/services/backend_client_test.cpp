/*
 * Follows a request from LogEventRequest through the global BackendClient to a transport, and its
 * reply back to a callback. The fixture puts a fresh client over a RecordingTransport, which
 * answers with scripted JSON and records the keys it was sent. Replies need world steps to arrive,
 * so the tests send, step and then assert. The later ones cover sessions: which sign-in is kept,
 * and how a refused session is renewed.
 */
#include <gtest/gtest.h>

#include "engine/services/Services.hpp"
#include "engine/services/backend/BackendClient.hpp"
#include "engine/services/backend/RecordingTransport.hpp"
#include "tests/support/TestWorld.hpp"

namespace {
// The fixture keeps its own handle on the transport, so a test can script replies and read the
// recorded keys while the client uses the same object.
struct Client : ::testing::Test {
  TestWorld world;
  std::shared_ptr<RecordingTransport> transport = std::make_shared<RecordingTransport>();
  void SetUp() override { Services::SetBackend(std::make_shared<BackendClient>(transport)); }
};
}  // namespace

TEST_F(Client, RepliesNeverComeInsideTheCallAndRequestsKeepTheirOrder) {
  transport->Script("GET_TIME_SERVER", R"({"scriptData":{"Time":"12/18/2026 3:05:09 PM"}})");
  std::string time;
  LogEventRequest("GET_TIME_SERVER").SetMaxResponseTimeInMillis(1500000).Send([&](const BackendReply& r) {
    time = r.GetString("Time").value_or("");
  });
  LogEventRequest("LOAD_DATA_PUBLIC_CAMEPANGEA")
      .SetEventAttribute("idPlayer", "")
      .SetEventAttribute("PATH", "camepangea")
      .SetEventAttribute("NUMBER", -1)
      .SetEventAttributeJson("doc", R"({"a":1})")
      .Send(nullptr);
  EXPECT_EQ(time, "") << "not inside the call";
  world.Step(2);
  EXPECT_EQ(time, "12/18/2026 3:05:09 PM");
  EXPECT_EQ(transport->keys(), (std::vector<std::string>{"GET_TIME_SERVER", "LOAD_DATA_PUBLIC_CAMEPANGEA"}));
  // Attributes read back from the transport as text, so the integer -1 is compared with a string.
  EXPECT_EQ(transport->Attribute("LOAD_DATA_PUBLIC_CAMEPANGEA", "NUMBER"), "-1");
  EXPECT_EQ(transport->Attribute("LOAD_DATA_PUBLIC_CAMEPANGEA", "doc"), R"({"a":1})")
      << "an object, not a string";
}

TEST_F(Client, AMalformedDocumentFailsTheRequestWithoutSendingIt) {
  bool failed = false;
  // The document breaks off after its first word and cannot be parsed. The caller still hears of
  // it through the usual callback, as a reply with errors, and the transport records no key.
  LogEventRequest("SAVE_DATA_PUBLIC_MAP")
      .SetEventAttributeJson("map", "{trunc")
      .Send([&](const BackendReply& r) { failed = r.HasErrors(); });
  world.Step(2);
  EXPECT_TRUE(failed);
  EXPECT_TRUE(transport->keys().empty());
}

TEST_F(Client, ADeviceSignInDoesNotReplaceAProviderSession) {
  transport->Script("GooglePlusConnectRequest",
                    R"({"authToken":"g","userId":"aaaaaaaaaaaaaaaaaaaaaaaa","newPlayer":true})");
  transport->Script("DeviceAuthenticationRequest",
                    R"({"authToken":"d","userId":"bbbbbbbbbbbbbbbbbbbbbbbb"})");
  BackendClient& client = Services::Backend();
  // The Google session is already held when the device request is made. The two scripted replies
  // carry different user ids, so the id left at the end shows whose session survived.
  client.ConnectGoogle(SecretText("code"), false, true, nullptr);
  world.Step(2);
  client.AuthenticateDevice(nullptr);
  world.Step(2);
  EXPECT_EQ(client.userId(), "aaaaaaaaaaaaaaaaaaaaaaaa");
  EXPECT_TRUE(client.providerSession());
}

// A plain TEST, so the fixture installs no client here. The request must still complete with an
// error reply, or a caller waiting on it would hang.
TEST(ClientWithoutBackend, AnswersUnavailable) {
  TestWorld world;
  std::string error;
  LogEventRequest("CHECK_FIRST_LOGIN").Send([&](const BackendReply& r) { error = r.ErrorText(); });
  world.Step(2);
  EXPECT_EQ(error, "unavailable");
}

TEST_F(Client, AForgottenSessionSignsInAgainOnceAndTheRefusedRequestsGoAgain) {
  // This reply is what makes the client sign in again, and it can answer the sign-in itself as
  // well.
  constexpr const char* kRefused = R"({"error":{"error":"NOT_AUTHENTICATED"}})";
  const struct {
    const char* signIn;
    std::function<void(BackendClient&)> first;
  } kinds[] = {
      {"DeviceAuthenticationRequest", [](BackendClient& c) { c.AuthenticateDevice(nullptr); }},
      {"GooglePlusConnectRequest", [](BackendClient& c) { c.ConnectGoogle(SecretText("code"), false, true, nullptr); }},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.signIn);
    // A new client starts without the session of the previous kind; the transport is shared by all
    // rounds.
    Services::SetBackend(std::make_shared<BackendClient>(transport));
    transport->Always(kind.signIn, R"({"authToken":"t","userId":"aaaaaaaaaaaaaaaaaaaaaaaa"})");
    BackendClient& client = Services::Backend();
    kind.first(client);
    world.Step(2);
    ASSERT_TRUE(client.signedIn());
    // Drops the key of the first sign-in, so the list compared below holds only the one made for
    // the renewal.
    transport->Clear();
    // A scripted reply is used up by one request, so each of the two is refused once and gets
    // through when it is sent again.
    transport->Script("GET_TIME_SERVER", kRefused);
    transport->Script("SAVE_DATA_PUBLIC_MAP", kRefused);
    std::vector<std::string> errors;
    // Both requests go out before either refusal is handled, so the client has to hold two of them
    // back, share one sign-in, and then resend them in their first order.
    for (const char* key : {"GET_TIME_SERVER", "SAVE_DATA_PUBLIC_MAP"})
      LogEventRequest(key).Send([&](const BackendReply& r) { errors.push_back(r.ErrorText()); });
    world.Step(6);
    EXPECT_EQ(errors, (std::vector<std::string>{"", ""})) << "both went through on the new session";
    EXPECT_EQ(transport->keys(), (std::vector<std::string>{"GET_TIME_SERVER", "SAVE_DATA_PUBLIC_MAP", kind.signIn,
                                                           "GET_TIME_SERVER", "SAVE_DATA_PUBLIC_MAP"}))
        << "one sign-in for both";
  }

  // Refused again on the new session, or the sign-in itself refused: the refusal reaches the
  // caller after one sign-in, never a loop.
  const struct {
    // The reply to the renewal sign-in, paired with the exact requests expected: three when the
    // sign-in succeeds and the repeat is refused, two when the sign-in is refused and nothing is
    // left to repeat.
    const char* signInReply;
    std::vector<std::string> keys;
  } endings[] = {
      {R"({"authToken":"t","userId":"aaaaaaaaaaaaaaaaaaaaaaaa"})",
       {"GET_TIME_SERVER", "DeviceAuthenticationRequest", "GET_TIME_SERVER"}},
      {kRefused, {"GET_TIME_SERVER", "DeviceAuthenticationRequest"}},
  };
  for (const auto& ending : endings) {
    Services::SetBackend(std::make_shared<BackendClient>(transport));
    transport->Clear();
    transport->Script("DeviceAuthenticationRequest", R"({"authToken":"t","userId":"aaaaaaaaaaaaaaaaaaaaaaaa"})");
    Services::Backend().AuthenticateDevice(nullptr);
    world.Step(2);
    transport->Clear();
    // Always rather than Script, because the repeat on the new session has to be refused too.
    transport->Always("GET_TIME_SERVER", kRefused);
    transport->Script("DeviceAuthenticationRequest", ending.signInReply);
    std::string error;
    LogEventRequest("GET_TIME_SERVER").Send([&](const BackendReply& r) { error = r.ErrorText(); });
    // Runs on past the expected exchange, so that a further attempt would show up as an extra key.
    world.Step(8);
    EXPECT_EQ(error, "NOT_AUTHENTICATED");
    EXPECT_EQ(transport->keys(), ending.keys);
  }
}

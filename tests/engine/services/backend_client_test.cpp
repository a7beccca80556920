#include <gtest/gtest.h>

#include "engine/services/Services.hpp"
#include "engine/services/backend/BackendClient.hpp"
#include "engine/services/backend/RecordingTransport.hpp"
#include "tests/support/TestWorld.hpp"

namespace {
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
  EXPECT_EQ(transport->Attribute("LOAD_DATA_PUBLIC_CAMEPANGEA", "NUMBER"), "-1");
  EXPECT_EQ(transport->Attribute("LOAD_DATA_PUBLIC_CAMEPANGEA", "doc"), R"({"a":1})")
      << "an object, not a string";
}

TEST_F(Client, AMalformedDocumentFailsTheRequestWithoutSendingIt) {
  bool failed = false;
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
  client.ConnectGoogle(SecretText("code"), false, true, nullptr);
  world.Step(2);
  client.AuthenticateDevice(nullptr);
  world.Step(2);
  EXPECT_EQ(client.userId(), "aaaaaaaaaaaaaaaaaaaaaaaa");
  EXPECT_TRUE(client.providerSession());
}

TEST(ClientWithoutBackend, AnswersUnavailable) {
  TestWorld world;
  std::string error;
  LogEventRequest("CHECK_FIRST_LOGIN").Send([&](const BackendReply& r) { error = r.ErrorText(); });
  world.Step(2);
  EXPECT_EQ(error, "unavailable");
}

/*
 * Runs the game's service layer against the embedded backend and against a server process over
 * HTTP, checking sign-in, documents, files and quitting. Results arrive through callbacks while
 * the world is stepped, so a request is followed by steps before its result is read. The embedded
 * backend is given a fixed few steps, while HTTP replies come in real time and are awaited with
 * StepUntilAnswered. The Quit tests reset the services while replies are still due and expect that
 * no callback runs.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/Log.hpp"
#include "engine/services/GoogleSignIn.hpp"
#include "engine/services/Services.hpp"
#include "engine/services/backend/BackendClient.hpp"
#include "engine/services/backend/HttpBackendTransport.hpp"
#include "tests/app/ServerProcess.hpp"
#include "tests/support/TestWorld.hpp"

namespace {
// Gives each test its own world on the embedded backend, and lets it treat a request with a
// callback as a plain call.
struct Wired : ::testing::Test {
  TestWorld world;
  void SetUp() override { world.UseEmbeddedBackend(); }

  BackendReply Event(LogEventRequest request) {
    // Stands until the callback overwrites it, so a reply that does not come within the two steps
    // reads as an error and not as an empty success.
    BackendReply reply = BackendReply::Error("no reply");
    request.Send([&](const BackendReply& r) { reply = r; });
    world.Step(2);
    return reply;
  }
};
}  // namespace

TEST_F(Wired, TheLocalProviderSignsInToTheEmbeddedBackendAndADocumentRoundTrips) {
  std::string code;
  Services::Google().Configure({"", false, true, false});
  Services::Google().SignIn([&](const GoogleSignInResult& r) { code = r.user.authCode.Reveal(); });
  world.Step(2);
  ASSERT_FALSE(code.empty());
  BackendClient::AuthResult auth;
  // The code from the provider's sign-in is what the backend checks here, so this step depends on
  // the one before.
  Services::Backend().ConnectGoogle(SecretText(code), false, true,
                                    [&](const BackendClient::AuthResult& r) { auth = r; });
  world.Step(2);
  ASSERT_TRUE(auth.ok) << auth.error;
  EXPECT_EQ(auth.userId.size(), 24u);
  EXPECT_EQ(Log::Captured().find(code), std::string::npos) << "a token never reaches the log";

  BackendReply first = Event(LogEventRequest("CHECK_FIRST_LOGIN"));
  // A missing number becomes -1, so it cannot pass for the expected 0.
  EXPECT_EQ(first.GetNumber("CheckFirstLogin").value_or(-1), 0);
  EXPECT_EQ(first.GetString("IdUserGS").value_or(""), auth.userId);

  const std::string map =
      R"({"Width":40,"Height":20,"ListTiles":[],"currentObjectCount":[],"numberPlatform":3,"currentStons":0,"upgradeGolds":0,"upgradeGems":0})";
  EXPECT_FALSE(Event(LogEventRequest("SAVE_DATA_PUBLIC_MAP").SetEventAttributeJson("map", map)).HasErrors());
  BackendReply loaded = Event(LogEventRequest("LOAD_DATA_PUBLIC_MAP")
                                  .SetEventAttribute("idPlayer", "")
                                  .SetEventAttribute("PATH", "map"));
  ASSERT_FALSE(loaded.HasErrors()) << loaded.raw();
  // Looks for one member only; the HTTP test below compares the whole text, member order included.
  EXPECT_NE(loaded.GetJsonText("DataCurrentMap").value_or("").find("\"numberPlatform\":3"),
            std::string::npos);
}

TEST_F(Wired, AForgedIdentityTokenIsRefused) {
  BackendClient::AuthResult auth;
  Services::Backend().ConnectFacebook(SecretText("forged.token"), false, true,
                                      [&](const BackendClient::AuthResult& r) { auth = r; });
  world.Step(2);
  EXPECT_FALSE(auth.ok);
}

TEST_F(Wired, FilesRoundTripAndTheUploadCompleteMessageArrives) {
  BackendClient::AuthResult auth;
  Services::Backend().AuthenticateDevice([&](const BackendClient::AuthResult& r) { auth = r; });
  world.Step(2);
  ASSERT_TRUE(auth.ok) << auth.error;
  std::string uploadId;
  // Subscribed before the upload starts, so that the message cannot come while no one listens.
  Subscription s =
      Services::Backend().uploadComplete.Subscribe([&](const BackendMessage& m) { uploadId = m.uploadId; });
  // The bytes include one above 0x7F and some control codes, so a path that handled the content as
  // text would be likely to show in the comparison.
  const std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', 1, 2, 3};
  Services::Backend().UploadFile(auth.userId + ".bytes", bytes, nullptr);
  world.Step(4);
  EXPECT_FALSE(uploadId.empty());
  std::vector<std::uint8_t> back;
  // A failed download leaves back empty, and the comparison then fails.
  Services::Backend().DownloadFile(auth.userId + ".bytes", [&](bool ok, const std::vector<std::uint8_t>& b) {
    if (ok) back = b;
  });
  world.Step(2);
  EXPECT_EQ(back, bytes);
}

// The server answers on its own clock: step frames until the reply is in, for at most a few
// seconds of wall time.
template <typename F>
bool StepUntilAnswered(TestWorld& world, F&& answered) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!answered() && std::chrono::steady_clock::now() < deadline) {
    world.Step();
    // Leaves the server time to work instead of spinning through frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Asked once more after the loop, so an answer that came in the last step before the deadline
  // still counts.
  return answered();
}

TEST(HttpMode, TheGameClientTalksToTheServer) {
  TestWorld world;
  const std::string db = (world.dataDir() / "server.db").string();
  testing_server::ServerProcess server(db);
  Services::SetBackend(std::make_shared<BackendClient>(
      std::make_shared<HttpBackendTransport>("http://127.0.0.1:" + std::to_string(server.Port()))));
  BackendClient::AuthResult auth;
  Services::Backend().AuthenticateDevice([&](const BackendClient::AuthResult& r) { auth = r; });
  // An error text ends the wait too; waiting for ok alone would turn a refusal into a run to the
  // deadline and hide its reason.
  ASSERT_TRUE(StepUntilAnswered(world, [&] { return auth.ok || !auth.error.empty(); }));
  ASSERT_TRUE(auth.ok) << auth.error;
  std::optional<long long> first;
  LogEventRequest("CHECK_FIRST_LOGIN").Send([&](const BackendReply& r) { first = r.GetNumber("CheckFirstLogin"); });
  ASSERT_TRUE(StepUntilAnswered(world, [&] { return first.has_value(); }));
  EXPECT_EQ(*first, 0);

  // A document comes back with its members in the order its writer gave them.
  const std::string map = R"({"Width":40,"Height":20,"ListTiles":[],"currentStons":0,"Ammo":{"z":1,"a":2}})";
  std::optional<std::string> loaded;
  // The load below is sent without waiting for this save, so the test also relies on the two being
  // handled in the order they were sent.
  LogEventRequest("SAVE_DATA_PUBLIC_MAP").SetEventAttributeJson("map", map).Send(nullptr);
  // A reply without the document becomes an empty string, which ends the wait and fails the
  // comparison at once.
  LogEventRequest("LOAD_DATA_PUBLIC_MAP")
      .SetEventAttribute("idPlayer", "")
      .SetEventAttribute("PATH", "map")
      .Send([&](const BackendReply& r) { loaded = r.GetJsonText("DataCurrentMap").value_or(""); });
  ASSERT_TRUE(StepUntilAnswered(world, [&] { return loaded.has_value(); }));
  // A store that sorted its members would put Ammo first, and a before z, and fail here.
  EXPECT_EQ(*loaded, map);
}

// A loopback port that takes connections and never answers: a request sent there stays in flight.
class SilentServer {
 public:
  // The port is left at 0, so the system picks a free one and getsockname reports it. Listening is
  // enough: the system completes connections up to the backlog without an accept, so clients
  // connect and then wait.
  SilentServer() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(socket_, 8) != 0 || ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      throw std::runtime_error("no loopback socket");
    port_ = ntohs(address.sin_port);
  }
  ~SilentServer() { ::close(socket_); }
  int Port() const { return port_; }

 private:
  int socket_;
  int port_ = 0;
};

// Quitting resets the services while replies are still to come: they are dropped, never delivered into the
// client that is gone (the sanitizer build reports any use after free).
TEST(Quit, WithRequestsInFlightOnTheHttpTransportEndsCleanly) {
  TestWorld world;
  SilentServer silent;
  Services::SetBackend(std::make_shared<BackendClient>(
      std::make_shared<HttpBackendTransport>("http://127.0.0.1:" + std::to_string(silent.Port()))));
  int replies = 0;
  // The limit of 60 seconds lies far above the 10 checked below, so a request ending by its own
  // timeout cannot pass for one cut off by the reset.
  for (int i = 0; i < 3; ++i)
    LogEventRequest("GET_TIME_SERVER").SetMaxResponseTimeInMillis(60000).Send([&](const BackendReply&) {
      ++replies;
    });
  world.Step();
  const auto before = std::chrono::steady_clock::now();
  Services::Reset();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10))
      << "the request in flight is cut off, not waited for";
  // Steps after the reset give a reply that was still queued the chance to arrive, so a count of 0
  // means that all were dropped.
  world.Step(3);
  EXPECT_EQ(replies, 0);
}

TEST(Quit, WithRequestsInFlightOnTheEmbeddedTransportEndsCleanly) {
  TestWorld world;
  world.UseEmbeddedBackend();
  int replies = 0;
  for (int i = 0; i < 3; ++i)
    LogEventRequest("GET_TIME_SERVER").Send([&](const BackendReply&) { ++replies; });
  // No step comes between sending and the reset, so the replies are still due when the services
  // go.
  Services::Reset();
  world.Step(3);
  EXPECT_EQ(replies, 0);
}

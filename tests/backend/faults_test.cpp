/*
 * Checks what the backend does when something goes wrong: a store that throws, tokens it has to
 * refuse, a stored document that does not parse, a body over the size limit, seed data that does
 * not fit. LoggedBackend carries requests and gathers the log, so a test can judge both the reply
 * and what was written down.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "backend/IdentityToken.hpp"
#include "backend/store/SqliteStore.hpp"
#include "tests/support/backend/TestBackend.hpp"

namespace {

using nlohmann::json;
using testing_backend::Call;
using testing_backend::ErrorOf;
using testing_backend::Event;

// A backend whose log the test reads, on a store the test can also reach directly.
struct LoggedBackend : testing_backend::BackendTransport {
  // The log callback holds `this`, so the object has to stay where it was built. It replaces any
  // log set in the settings passed in.
  explicit LoggedBackend(backend::Settings settings =
                             testing_backend::TestSettings(std::make_shared<testing_backend::TestClock>())) {
    settings.log = [this](backend::LogLevel, const std::string& text) {
      std::lock_guard lock(mutex);
      log += text + "\n";
    };
    auto owned = backend::SqliteStore::InMemory();
    // The pointer is taken before ownership moves into the backend, and is good only while
    // `service` lives.
    store = owned.get();
    service = std::make_unique<backend::Backend>(std::move(owned), std::move(settings));
  }
  std::string Send(const std::string& token, const std::string& body) override {
    return service->Handle(token, body);
  }

  // Declared before `service` and so destroyed after it: the callback still finds the mutex and
  // the log while the backend shuts down.
  std::mutex mutex;
  std::string log;
  backend::SqliteStore* store = nullptr;
  std::unique_ptr<backend::Backend> service;
};

class FailingStore : public backend::Store {
 public:
  void Transact(const std::function<void(backend::StoreTransaction&)>&) override {
    throw std::runtime_error("disk is full");
  }
};

TEST(BackendFaults, AStoreFailureIsReportedAsUnavailable) {
  std::string log;
  backend::Settings settings = testing_backend::TestSettings(std::make_shared<testing_backend::TestClock>());
  // Only Error lines are kept, so the check below also proves the level.
  settings.log = [&](backend::LogLevel level, const std::string& text) {
    if (level == backend::LogLevel::Error) log += text;
  };
  backend::Backend service(std::make_unique<FailingStore>(), settings);
  const json reply = json::parse(
      service.Handle("", R"({"@type":"DeviceAuthenticationRequest","deviceId":"0123456789abcdef"})"));
  EXPECT_EQ(ErrorOf(reply), "UNAVAILABLE");
  EXPECT_NE(log.find("disk is full"), std::string::npos);
}

TEST(BackendFaults, TokensAndDeviceIdsNeverReachTheLog) {
  LoggedBackend backend;
  const std::string deviceId = "secret-device-id-0123456789";
  const auto player = testing_backend::SignInDevice(backend, deviceId);
  // Three tokens with the same provider, id and name: the second has another signing key, the
  // third an expiry of 1, so the backend meets a good one and two kinds it has to refuse.
  const std::string good =
      backend::SignIdentityToken({"google", "g-1", "Ann", 4000000000}, testing_backend::TestSigningKey());
  const std::string forged =
      backend::SignIdentityToken({"google", "g-1", "Ann", 4000000000}, backend::NewIdentitySigningKey());
  const std::string expired =
      backend::SignIdentityToken({"google", "g-1", "Ann", 1}, testing_backend::TestSigningKey());
  for (const std::string& token : {good, forged, expired})
    Call(backend, player.token,
         {{"@type", "GooglePlusConnectRequest"}, {"code", token}, {"switchIfPossible", true}});
  // The good token names google, so here it comes to the wrong provider.
  Call(backend, player.token, {{"@type", "FacebookConnectRequest"}, {"accessToken", good}});
  Event(backend, "made-up-session", "GET_TIME_SERVER");
  Event(backend, player.token, "NO_SUCH_EVENT");
  // An empty log would pass the search for secrets, so the log must first be shown to hold the
  // refusals.
  ASSERT_NE(backend.log.find("refused"), std::string::npos) << "the refusals are logged";
  for (const std::string& secret : {deviceId, player.token, good, forged, expired, std::string("made-up-session")})
    EXPECT_EQ(backend.log.find(secret), std::string::npos) << backend.log;
}

TEST(BackendFaults, AnUnreadableStoredDocumentIsReportedAndCanBeSavedAgain) {
  LoggedBackend backend;
  const auto player = testing_backend::SignInDevice(backend, "device-with-broken-record");
  backend.store->Transact(
      [&](backend::StoreTransaction& tx) { tx.PutDocument(player.id, "user", "{\"Coins\":"); });
  EXPECT_EQ(
      ErrorOf(Event(backend, player.token, "LOAD_DATA_PUBLIC_USER", {{"idPlayer", ""}, {"PATH", "user"}})),
      "NOT_FOUND");
  EXPECT_NE(backend.log.find("unreadable"), std::string::npos);
  // Setting one member needs a stored document that parses; the whole save below replaces the
  // cut-off text instead.
  EXPECT_EQ(ErrorOf(Event(backend, player.token, "UPDATE_DATA_USER",
                          {{"IDPLAYER", ""}, {"PATH", "user.Coins"}, {"VAL", "5"}})),
            "NOT_FOUND");
  Event(backend, player.token, "SAVE_DATA_PUBLIC_USER", {{"user", {{"Coins", 5}}}, {"idPlayer", ""}});
  EXPECT_EQ(Event(backend, player.token, "LOAD_DATA_PUBLIC_USER",
                  {{"idPlayer", ""}, {"PATH", "user"}})["scriptData"]["DataCurrentUser"]["Coins"],
            5);
}

TEST(BackendFaults, OversizedRequestsAreRefusedUnread) {
  backend::Settings settings = testing_backend::TestSettings(std::make_shared<testing_backend::TestClock>());
  // The device id alone is 64 characters and the whole body 117, so it is over the limit.
  settings.maxRequestBytes = 64;
  LoggedBackend backend(settings);
  EXPECT_EQ(ErrorOf(json::parse(backend.Send("", R"({"@type":"DeviceAuthenticationRequest","deviceId":")" +
                                                     std::string(64, 'd') + "\"}"))),
            "TOO_LARGE");
}

TEST(SeedPlayer, CreatesAFixedOpponentOnceAndKeepsWhatIsStored) {
  LoggedBackend backend;
  const std::string tutor = "00000000000000000000abcd";
  backend.service->SeedPlayer(tutor, "Tutor",
                              R"({"user":{"userId":")" + tutor + R"(","userPoint":50},"map":{"Width":40}})");
  // The second seed is dropped: the match below still reads 50, where 9999 would also fall outside
  // the range of 0 to 300.
  backend.service->SeedPlayer(tutor, "Tutor", R"({"user":{"userId":")" + tutor + R"(","userPoint":9999}})");
  const auto player = testing_backend::SignInDevice(backend, "device-of-a-new-player");
  const json found = Event(backend, player.token, "QUERY_FINDMATCH", {{"rankMin", 0}, {"rankMax", 300}});
  EXPECT_EQ(found["scriptData"]["DataUserQuery"]["userPoint"], 50) << found.dump();
  // Three refusals: the id "tutor", a document called wallet, and a user record whose userId is
  // not the id being seeded.
  EXPECT_THROW(backend.service->SeedPlayer("tutor", "", "{}"), std::runtime_error);
  EXPECT_THROW(backend.service->SeedPlayer(tutor, "", R"({"wallet":{}})"), std::runtime_error);
  EXPECT_THROW(backend.service->SeedPlayer("00000000000000000000abce", "",
                                           R"({"user":{"userId":"ffffffffffffffffffffffff"}})"),
               std::runtime_error);
}

}  // namespace

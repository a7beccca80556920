#include <gtest/gtest.h>

#include <filesystem>

#include "backend/IdentityToken.hpp"
#include "backend/store/SqliteStore.hpp"
#include "backend/util/Crypto.hpp"
#include "tests/support/backend/TestBackend.hpp"

namespace {

using nlohmann::json;
using testing_backend::Call;
using testing_backend::ErrorOf;
using testing_backend::Event;

// The backend on a store file, reopened at will.
class FileBackend : public testing_backend::BackendTransport {
 public:
  explicit FileBackend(std::string path) : path(std::move(path)) { Open(); }
  void Open() {
    service.reset();
    service = std::make_unique<backend::Backend>(std::make_unique<backend::SqliteStore>(path),
                                                 testing_backend::TestSettings(clock));
  }
  std::string Send(const std::string& token, const std::string& body) override {
    return service->Handle(token, body);
  }

 private:
  std::string path;
  std::shared_ptr<testing_backend::TestClock> clock = std::make_shared<testing_backend::TestClock>();
  std::unique_ptr<backend::Backend> service;
};

std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / (name + "-" + backend::crypto::RandomHex(6) + ".db"))
      .string();
}

TEST(SqliteStore, ARestartKeepsEverything) {
  const std::string path = TempPath("restart");
  FileBackend backend(path);
  const auto a = testing_backend::SignInDevice(backend, "restart-device-of-ann");
  const auto b = testing_backend::SignInDevice(backend, "restart-device-of-bo-");
  const json userB = {
      {"userName", "Bo"}, {"userId", b.id}, {"userPoint", 100}, {"Coins", 1000}, {"failDefenses", 0}};
  ASSERT_EQ(ErrorOf(Event(backend, b.token, "SAVE_DATA_PUBLIC_USER", {{"user", userB}, {"idPlayer", ""}})),
            "");
  for (const char* name : {"listPlayer", "map", "gacha", "camepangea"}) {
    const std::string key = std::string(name) == "listPlayer"   ? "LISTPLAYER"
                            : std::string(name) == "camepangea" ? "CAMEPANGEA"
                            : std::string(name) == "map"        ? "MAP"
                                                                : "GACHA";
    ASSERT_EQ(ErrorOf(Event(backend, b.token, "SAVE_DATA_PUBLIC_" + key, {{name, {{"kept", name}}}})), "")
        << name;
  }
  Event(backend, b.token, "SUBMIT_SCORE", {{"SCORE", "100"}, {"URL_IMAGE", "aW1n"}});
  Call(backend, b.token, {{"@type", "PushRegistrationRequest"}, {"deviceOS", "FCM"}, {"pushId", "tok"}});
  Call(backend, b.token,
       {{"@type", "UploadFileRequest"}, {"fileName", b.id + ".bytes"}, {"data", "iVBORw0KGgo="}});
  const std::string facebook = backend::SignIdentityToken({"facebook", "fb-bo", "Bo Fb", 4000000000},
                                                          testing_backend::TestSigningKey());
  Call(backend, b.token,
       {{"@type", "FacebookConnectRequest"}, {"accessToken", facebook}, {"switchIfPossible", true}});
  ASSERT_EQ(Event(backend, a.token, "QUERY_FINDMATCH",
                  {{"rankMin", 0}, {"rankMax", 400}})["scriptData"]["DataUserQuery"]["userId"],
            b.id);
  Event(backend, a.token, "SET_LIST_ATTACK_PLAYER", {{"IDPLAYER", b.id}, {"INFOR", {{"goldLost", 10}}}});

  backend.Open();

  // Sessions, documents, leaderboard, revenge list, messages, previews, identities and the raid all survive.
  EXPECT_EQ(Event(backend, b.token, "CHECK_FIRST_LOGIN")["scriptData"]["CheckFirstLogin"], 1);
  EXPECT_EQ(Event(backend, b.token, "LOAD_DATA_PUBLIC_USER",
                  {{"idPlayer", ""}, {"PATH", "user"}})["scriptData"]["DataCurrentUser"],
            userB);
  EXPECT_EQ(
      Event(
          backend, b.token, "LOAD_DATA_PUBLIC_CAMEPANGEA",
          {{"idPlayer", ""}, {"PATH", "camepangea"}, {"NUMBER", -1}})["scriptData"]["DataCamepangea"]["kept"],
      "camepangea");
  EXPECT_EQ(Event(backend, b.token, "GET_RANK_LEADERBOARD")["scriptData"]["MyRank"], 1);
  EXPECT_EQ(Event(backend, b.token, "GET_LIST_ATTACK_PLAYER",
                  {{"PATH", ""},
                   {"IDPLAYER", ""}})["scriptData"]["DataCurrentUser"]["listAttackPlayer"][0]["goldLost"],
            10);
  EXPECT_EQ(Call(backend, b.token, {{"@type", "ServerMessagesRequest"}})["messages"][0]["@type"],
            "UploadCompleteMessage");
  EXPECT_EQ(Call(backend, a.token, {{"@type", "DownloadFileRequest"}, {"fileName", b.id + ".bytes"}})["data"],
            "iVBORw0KGgo=");
  EXPECT_EQ(Call(backend, "", {{"@type", "FacebookConnectRequest"}, {"accessToken", facebook}})["userId"],
            b.id);
  EXPECT_EQ(ErrorOf(Event(backend, a.token, "SAVE_DATA_PUBLIC_USER",
                          {{"user", {{"failDefenses", 1}}}, {"idPlayer", b.id}})),
            "");

  std::filesystem::remove(path);
  std::filesystem::remove(path + "-wal");
  std::filesystem::remove(path + "-shm");
}

TEST(SqliteStore, AFailedRequestLeavesNoPartOfItsWrites) {
  auto store = backend::SqliteStore::InMemory();
  EXPECT_THROW(store->Transact([](backend::StoreTransaction& tx) {
    tx.CreatePlayer("aaaaaaaaaaaaaaaaaaaaaaaa", 1);
    tx.PutDocument("aaaaaaaaaaaaaaaaaaaaaaaa", "user", "{}");
    throw std::runtime_error("refused half way");
  }),
               std::runtime_error);
  store->Transact([](backend::StoreTransaction& tx) {
    EXPECT_FALSE(tx.FindPlayer("aaaaaaaaaaaaaaaaaaaaaaaa"));
    EXPECT_FALSE(tx.GetDocument("aaaaaaaaaaaaaaaaaaaaaaaa", "user"));
  });
}

}  // namespace

// A new player's first records, and the user save that replaces a whole record.
#include <gtest/gtest.h>

#include "tests/support/backend/TestBackend.hpp"

namespace {

using nlohmann::json;
using testing_backend::ErrorOf;
using testing_backend::Event;
using testing_backend::WholeUser;

// An empty idPlayer asks for the caller's own record, and `member` names the part of the reply
// that holds it. The tests pass both a map and a user event through here with the same PATH.
json Load(testing_backend::BackendTransport& backend, const std::string& token, const char* code,
          const char* member) {
  return Event(backend, token, code, {{"idPlayer", ""}, {"PATH", "x"}})["scriptData"][member];
}

TEST(FirstRecords, AreStoredOnlyWhereNoneIsAndTheCheckTellsWhatIsMissing) {
  testing_backend::EmbeddedTransport backend;
  const auto player = testing_backend::SignInDevice(backend, "device-of-a-new-player");
  json check = Event(backend, player.token, "CHECK_FIRST_LOGIN")["scriptData"];
  EXPECT_EQ(check["CheckFirstLogin"], 0);
  EXPECT_EQ(check["MissingRecords"], json({"user", "map", "gacha", "listPlayer"}));

  // This map goes in first and differs from the one sent below, which has no ListTiles or
  // currentStons. Reading it back unchanged proves that the stored map won.
  const json map = {{"Width", 40}, {"Height", 20}, {"ListTiles", json::array()}, {"currentStons", 9}};
  ASSERT_EQ(ErrorOf(Event(backend, player.token, "SAVE_DATA_PUBLIC_MAP", {{"map", map}})), "");
  const json first = {{"user", WholeUser(10)},
                      {"map", {{"Width", 40}, {"Height", 20}}},
                      {"gacha", json::object()},
                      {"listPlayer", json::object()}};
  const json reply = Event(backend, player.token, "SAVE_FIRST_RECORDS", first);
  ASSERT_EQ(ErrorOf(reply), "") << reply;
  // Three of the four are written and the map is reported as kept, so one existing record does not
  // turn down the rest.
  EXPECT_EQ(reply["scriptData"]["Stored"], json({"user", "gacha", "listPlayer"}));
  EXPECT_EQ(reply["scriptData"]["Kept"], json({"map"}));
  EXPECT_EQ(Load(backend, player.token, "LOAD_DATA_PUBLIC_MAP", "DataCurrentMap"), map);

  check = Event(backend, player.token, "CHECK_FIRST_LOGIN")["scriptData"];
  EXPECT_EQ(check["CheckFirstLogin"], 1);
  EXPECT_EQ(check["MissingRecords"], json::array());
  // Sent again (a reply lost on the way), nothing changes.
  EXPECT_EQ(Event(backend, player.token, "SAVE_FIRST_RECORDS", first)["scriptData"]["Stored"], json::array());
  // A request with no records at all is an error, unlike one whose records are all stored already.
  EXPECT_EQ(ErrorOf(Event(backend, player.token, "SAVE_FIRST_RECORDS", json::object())), "BAD_REQUEST");
}

TEST(UserSave, APartialRecordIsRefusedAndTheStoredOneKept) {
  testing_backend::EmbeddedTransport backend;
  const auto player = testing_backend::SignInDevice(backend, "device-of-a-veteran-player");
  ASSERT_EQ(ErrorOf(Event(backend, player.token, "SAVE_DATA_PUBLIC_USER",
                          {{"user", WholeUser(700)}, {"idPlayer", ""}})),
            "");
  // One missing member is enough for a refusal: this record lacks only Coins.
  json lacksCoins = WholeUser(0);
  lacksCoins.erase("Coins");
  for (const json& partial : {json::object(), lacksCoins}) {
    SCOPED_TRACE(partial.dump().substr(0, 60));
    EXPECT_EQ(ErrorOf(Event(backend, player.token, "SAVE_DATA_PUBLIC_USER", {{"user", partial}, {"idPlayer", ""}})),
              "BAD_REQUEST");
    // Read back after each refusal, since a partial write would show here: 700 must stand both
    // times.
    EXPECT_EQ(Load(backend, player.token, "LOAD_DATA_PUBLIC_USER", "DataCurrentUser")["Coins"], 700);
  }
}

}  // namespace

// Raid bounds across raids: a raider who loads and writes back in a loop, many raiders on one defender, a
// friend's points pushed up, and the same bounds held by two servers on one store. The league table is
// tests/fixtures/backend/raid_rules.json: one raid on a league-0 defender takes at most 150 gold, 15 gems
// and 70 nano chips and gives at most 62 points; 30 raid starts an hour; 3 raids' bounds a day.
#include <gtest/gtest.h>

#include <filesystem>

#include "backend/store/SqliteStore.hpp"
#include "tests/support/TempDir.hpp"
#include "tests/support/backend/TestBackend.hpp"

namespace {

using nlohmann::json;
using testing_backend::ErrorOf;
using testing_backend::Event;
using testing_backend::SignedInPlayer;
using testing_backend::SignInDevice;

constexpr int kRaidGold = 150;
constexpr int kRaidPoints = 62;
constexpr int kRaidsPerDay = 3;

// One backend process over a store file; several of them may share the file, as servers do.
class StoreFileBackend : public testing_backend::BackendTransport {
 public:
  StoreFileBackend(const std::string& path, std::shared_ptr<testing_backend::TestClock> clock)
      : service(std::make_unique<backend::SqliteStore>(path), testing_backend::TestSettings(std::move(clock))) {}
  std::string Send(const std::string& token, const std::string& body) override {
    return service.Handle(token, body);
  }

 private:
  backend::Backend service;
};

class RaidBounds : public testing::Test {
 protected:
  RaidBounds()
      : folder(MakeTempDir("raid-bounds")),
        clock(std::make_shared<testing_backend::TestClock>()),
        first((folder / "store.db").string(), clock),
        second((folder / "store.db").string(), clock) {}
  ~RaidBounds() override { std::filesystem::remove_all(folder); }

  SignedInPlayer Player(const std::string& name, int coins, bool withMap) {
    SignedInPlayer player = SignInDevice(first, "device-of-" + name + "-0123456789");
    json user = testing_backend::WholeUserOf(player.id, 100);
    user.update({{"userName", name}, {"Coins", coins}, {"Gems", 1000}, {"NanoChips", 1000}});
    EXPECT_EQ(ErrorOf(Event(first, player.token, "SAVE_DATA_PUBLIC_USER", {{"user", user}, {"idPlayer", ""}})), "");
    if (withMap) Event(first, player.token, "SAVE_DATA_PUBLIC_MAP", {{"map", {{"Width", 40}}}});
    return player;
  }
  json Record(const SignedInPlayer& player) {
    return Event(first, player.token, "LOAD_DATA_PUBLIC_USER", {{"idPlayer", ""}, {"PATH", "user"}})["scriptData"]
                ["DataCurrentUser"];
  }
  // The defender's record as the raider is given it (a revenge load), or null when the load failed.
  json Load(testing_backend::BackendTransport& via, const SignedInPlayer& raider, const SignedInPlayer& defender) {
    const json reply =
        Event(via, raider.token, "LOAD_DATA_PUBLIC_USER", {{"idPlayer", defender.id}, {"PATH", "user"}});
    return reply.contains("scriptData") ? reply["scriptData"]["DataOtherUser"] : json();
  }
  json FindMatch(testing_backend::BackendTransport& via, const SignedInPlayer& raider) {
    const json reply = Event(via, raider.token, "QUERY_FINDMATCH", {{"rankMin", 0}, {"rankMax", 400}});
    return reply.contains("scriptData") ? reply["scriptData"]["DataUserQuery"] : json();
  }
  // A won raid written back with the whole of one raid's take.
  std::string TakeAll(testing_backend::BackendTransport& via, const SignedInPlayer& raider, json record) {
    record["Coins"] = record["Coins"].get<int>() - kRaidGold;
    record["failDefenses"] = record["failDefenses"].get<int>() + 1;
    return ErrorOf(Event(via, raider.token, "SAVE_DATA_PUBLIC_USER", {{"user", record}, {"idPlayer", record["userId"]}}));
  }
  // `raider` raids `owner` once, which puts him in the owner's revenge list.
  void RaidedBy(const SignedInPlayer& owner, const SignedInPlayer& raider) {
    ASSERT_EQ(FindMatch(first, raider)["userId"], owner.id);
    ASSERT_EQ(ErrorOf(Event(first, raider.token, "SET_LIST_ATTACK_PLAYER",
                            {{"IDPLAYER", owner.id}, {"INFOR", json::object()}})),
              "");
  }
  void Wait(std::int64_t seconds) { clock->now += seconds; }

  std::filesystem::path folder;
  std::shared_ptr<testing_backend::TestClock> clock;
  StoreFileBackend first;
  StoreFileBackend second;
};

TEST_F(RaidBounds, ADrainLoopOfLoadsAndWriteBacksStopsAtOneRaidsBoundsPerWindow) {
  const SignedInPlayer drainer = Player("Drainer", 1000, true);
  const SignedInPlayer victim = Player("Victim", 100000, false);
  RaidedBy(drainer, victim);  // so the drainer's loads of the victim are revenge raids

  int accepted = 0;
  for (int round = 0; round < 60; ++round) {
    Wait(30);
    const json record = Load(first, drainer, victim);
    ASSERT_TRUE(record.is_object());
    if (TakeAll(first, drainer, record).empty()) ++accepted;
  }
  EXPECT_GT(accepted, 0) << "the loop did raid";
  EXPECT_EQ(Record(victim)["Coins"], 100000 - kRaidGold) << "one raid's take in the window, however many raids";

  // Once the window has passed, one more raid's take.
  Wait(3600);
  ASSERT_EQ(TakeAll(first, drainer, Load(first, drainer, victim)), "");
  EXPECT_EQ(Record(victim)["Coins"], 100000 - 2 * kRaidGold);
}

TEST_F(RaidBounds, AFriendsPointsRiseByOneRaidsBoundPerWindow) {
  const SignedInPlayer friendOf = Player("Friend", 1000, true);
  const SignedInPlayer booster = Player("Booster", 1000, false);
  for (int round = 0; round < 60; ++round) {
    Wait(30);
    json record = FindMatch(first, booster);
    if (!record.is_object()) continue;  // past the raids an hour allows
    record["userPoint"] = record["userPoint"].get<int>() + kRaidPoints;
    record["successfulDefenses"] = record["successfulDefenses"].get<int>() + 1;
    Event(first, booster.token, "SAVE_DATA_PUBLIC_USER", {{"user", record}, {"idPlayer", friendOf.id}});
  }
  EXPECT_EQ(Record(friendOf)["userPoint"], 100 + kRaidPoints);
}

TEST_F(RaidBounds, AnAttackerStartsAtMostTheHoursRaids) {
  const SignedInPlayer defender = Player("Defender", 1000, true);
  const SignedInPlayer attacker = Player("Attacker", 1000, false);
  for (int raid = 0; raid < 30; ++raid) ASSERT_EQ(FindMatch(first, attacker)["userId"], defender.id) << raid;
  EXPECT_EQ(ErrorOf(Event(first, attacker.token, "QUERY_FINDMATCH", {{"rankMin", 0}, {"rankMax", 400}})),
            "FORBIDDEN");
  Wait(3601);
  EXPECT_EQ(FindMatch(first, attacker)["userId"], defender.id);
}

TEST_F(RaidBounds, ManyRaidersTogetherTakeAtMostTheDaysBound) {
  const SignedInPlayer defender = Player("Defender", 100000, true);
  for (int i = 0; i < kRaidsPerDay + 3; ++i) {
    const SignedInPlayer raider = Player("Raider" + std::to_string(i), 1000, false);
    const json record = FindMatch(first, raider);
    ASSERT_EQ(record["userId"], defender.id);
    EXPECT_EQ(TakeAll(first, raider, record), "");
  }
  EXPECT_EQ(Record(defender)["Coins"], 100000 - kRaidsPerDay * kRaidGold);
  EXPECT_EQ(Record(defender)["failDefenses"], kRaidsPerDay + 3) << "the defences count, only the take is bounded";

  Wait(24 * 3600 + 1);
  const SignedInPlayer nextDay = Player("NextDay", 1000, false);
  ASSERT_EQ(TakeAll(first, nextDay, FindMatch(first, nextDay)), "");
  EXPECT_EQ(Record(defender)["Coins"], 100000 - (kRaidsPerDay + 1) * kRaidGold);
}

TEST_F(RaidBounds, TwoServersOnOneStoreHoldTheSameBounds) {
  const SignedInPlayer defender = Player("Defender", 100000, true);
  const SignedInPlayer raider = Player("Raider", 1000, false);
  ASSERT_EQ(TakeAll(first, raider, FindMatch(first, raider)), "");
  Wait(60);
  ASSERT_EQ(TakeAll(second, raider, FindMatch(second, raider)), "");
  EXPECT_EQ(Record(defender)["Coins"], 100000 - kRaidGold);
}

}  // namespace

// Rules that depend on the clock or need many requests: online, find-match preference, raid window,
// session lifetime, the revenge list's length, the message queue.
#include <gtest/gtest.h>

#include <set>

#include "tests/support/backend/TestBackend.hpp"

namespace {

using nlohmann::json;
using testing_backend::EmbeddedTransport;
using testing_backend::ErrorOf;
using testing_backend::Event;
using testing_backend::SignedInPlayer;
using testing_backend::SignInDevice;

// Each test gets its own backend, reached through an in-process transport whose clock moves only
// when a test moves it. Hours and months therefore pass at once, and limits can be checked to the
// exact second.
class TimedRules : public testing::Test {
 protected:
  // Signs in with a device id made from the name, so the same name leads to the same player, then
  // saves the user record with an empty idPlayer, meaning the caller's own. Without a map a player
  // is not offered as an opponent: searchers with 100 points are within 0 to 400 below, yet never
  // turn up in the results.
  SignedInPlayer Player(const std::string& name, int points, bool withMap = true) {
    SignedInPlayer player = SignInDevice(backend, "device-of-" + name + "-0123456789");
    json user = {{"userName", name}, {"userId", player.id}, {"userPoint", points},     {"Coins", 1000},
                 {"Gems", 50},       {"NanoChips", 300},    {"successfulDefenses", 0}, {"failDefenses", 0}};
    EXPECT_EQ(
        ErrorOf(Event(backend, player.token, "SAVE_DATA_PUBLIC_USER", {{"user", user}, {"idPlayer", ""}})),
        "");
    if (withMap) Event(backend, player.token, "SAVE_DATA_PUBLIC_MAP", {{"map", {{"Width", 40}}}});
    return player;
  }
  // Gives the opponent's id, or the error code when the reply has no scriptData, so a failed
  // search shows its reason in the comparison.
  std::string FindMatch(const SignedInPlayer& player, int low, int high) {
    const json reply = Event(backend, player.token, "QUERY_FINDMATCH", {{"rankMin", low}, {"rankMax", high}});
    return reply.contains("scriptData") ? reply["scriptData"]["DataUserQuery"]["userId"].get<std::string>()
                                        : ErrorOf(reply);
  }
  json WriteBack(const SignedInPlayer& raider, const std::string& defender, const json& record) {
    return Event(backend, raider.token, "SAVE_DATA_PUBLIC_USER", {{"user", record}, {"idPlayer", defender}});
  }
  // Passing a message id as after also confirms it: the server drops what was handled up to that
  // id. Zero fetches without confirming.
  json Messages(const SignedInPlayer& player, std::int64_t after) {
    return testing_backend::Call(backend, player.token,
                                 {{"@type", "ServerMessagesRequest"}, {"after", after}});
  }
  void Wait(std::int64_t seconds) { backend.Clock().now += seconds; }

  EmbeddedTransport backend;
};

TEST_F(TimedRules, OnlineMeansActiveInTheLastFiveMinutes) {
  const SignedInPlayer a = Player("Ann", 100);
  const SignedInPlayer b = Player("Bo", 100);
  const auto online = [&] {
    return Event(backend, a.token, "CHECK_ONLINE", {{"IDPLAYER", b.id}})["scriptData"]["CHECK_ONLINE"]
        .get<int>();
  };
  // Bo's last request came while he was set up, at second 0. Exactly 300 seconds later he still
  // counts as online, at 301 he doesn't, and Ann's questions about him don't refresh him.
  Wait(300);
  EXPECT_EQ(online(), 1);
  Wait(1);
  EXPECT_EQ(online(), 0);
  Event(backend, b.token, "GET_TIME_SERVER");
  EXPECT_EQ(online(), 1);
}

TEST_F(TimedRules, FindMatchPrefersPlayersWhoAreNotOnline) {
  const SignedInPlayer a = Player("Ann", 100, false);
  const SignedInPlayer idle = Player("Idle", 120);
  // More searchers, each within the raids an hour allows.
  const SignedInPlayer c = Player("Cat", 100, false);
  const SignedInPlayer d = Player("Dan", 100, false);
  // 600 seconds put Idle past the online limit of 300, while Busy signs in afterwards and is
  // online.
  Wait(600);
  const SignedInPlayer busy = Player("Busy", 110);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(FindMatch(a, 0, 400), idle.id);
  // With only online players in reach, one of them is picked rather than no match.
  Event(backend, idle.token, "GET_TIME_SERVER");
  // Forty draws make it very unlikely that a random choice between two players misses one of them.
  // An error code would also land in the set and break the comparison.
  std::set<std::string> picked;
  for (int i = 0; i < 20; ++i) picked.insert(FindMatch(c, 0, 400));
  for (int i = 0; i < 20; ++i) picked.insert(FindMatch(d, 0, 400));
  EXPECT_EQ(picked, (std::set<std::string>{idle.id, busy.id}));
}

TEST_F(TimedRules, AWriteBackMustComeWithinTheRaidWindow) {
  const SignedInPlayer a = Player("Ann", 100, false);
  const SignedInPlayer b = Player("Bo", 100);
  ASSERT_EQ(FindMatch(a, 0, 400), b.id);
  // The hour counts from the match and includes its last second: 3600 passes, 3601 is refused.
  Wait(3600);
  EXPECT_EQ(ErrorOf(WriteBack(a, b.id, {{"failDefenses", 1}})), "");
  Wait(1);
  EXPECT_EQ(ErrorOf(WriteBack(a, b.id, {{"failDefenses", 1}, {"Coins", 900}})), "FORBIDDEN");
  // The push to the defender depends on the same window as the write-back.
  EXPECT_EQ(ErrorOf(Event(backend, a.token, "FCM_SEND_MESSENGER",
                          {{"title", "Fail Defenses."},
                           {"body", "Your base had been attacked, time to fight back"},
                           {"idPlayer", b.id}})),
            "FORBIDDEN");
}

TEST_F(TimedRules, ADefenderInAHigherLeagueLosesUpToThatLeaguesReward) {
  const SignedInPlayer a = Player("Ann", 1400, false);
  const SignedInPlayer b = Player("Bo", 1500);  // league 1: 500 gold, 20 gems, 100 nano chips, plus pickups
  ASSERT_EQ(FindMatch(a, 1100, 1700), b.id);
  // Bo starts with 1000 coins, and the limit is the reward of 500 plus 50 for pickups. Leaving him
  // 449 takes 551 and is refused, leaving 450 takes 550 and passes. The refused attempt doesn't
  // use up the raid, since the next one succeeds.
  EXPECT_EQ(ErrorOf(WriteBack(a, b.id, {{"Coins", 449}})), "FORBIDDEN");
  EXPECT_EQ(ErrorOf(WriteBack(a, b.id, {{"Coins", 450}, {"Gems", 25}, {"NanoChips", 180}})), "");
}

TEST_F(TimedRules, SessionsEndAfterTheirLifetimeUnused) {
  const SignedInPlayer a = Player("Ann", 100);
  const std::int64_t lifetime = 30 * 24 * 3600;
  // A session still works at exactly its lifetime. That request renews it, so the next wait counts
  // from here and needs one second more to end it.
  Wait(lifetime);
  EXPECT_EQ(ErrorOf(Event(backend, a.token, "GET_TIME_SERVER")), "");
  Wait(lifetime + 1);
  EXPECT_EQ(ErrorOf(Event(backend, a.token, "GET_TIME_SERVER")), "NOT_AUTHENTICATED");
  // Signing in again with the device gives the same player.
  EXPECT_EQ(SignInDevice(backend, "device-of-Ann-0123456789").id, a.id);
}

TEST_F(TimedRules, ASessionInUseOutlivesTheLifetimeCountedFromSignIn) {
  const SignedInPlayer a = Player("Ann", 100);
  const std::int64_t lifetime = 30 * 24 * 3600;
  // Three waits add up to almost 90 days, far past the 30 counted from sign-in, but no single gap
  // reaches the lifetime.
  for (int use = 0; use < 3; ++use) {
    Wait(lifetime - 60);
    EXPECT_EQ(ErrorOf(Event(backend, a.token, "GET_TIME_SERVER")), "") << "each use extends the session";
  }
}

TEST_F(TimedRules, TheRevengeListKeepsTheNewestFifty) {
  const SignedInPlayer a = Player("Ann", 100, false);
  const SignedInPlayer b = Player("Bo", 100);
  // One raid more than the list holds, numbered through rankPoint, so the records show which one
  // was dropped.
  for (int raid = 1; raid <= 51; ++raid) {
    Wait(150);  // within the raids an attacker may start per hour
    ASSERT_EQ(FindMatch(a, 0, 400), b.id);
    ASSERT_EQ(ErrorOf(Event(backend, a.token, "SET_LIST_ATTACK_PLAYER",
                            {{"IDPLAYER", b.id}, {"INFOR", {{"rankPoint", raid}}}})),
              "");
  }
  const json list = Event(backend, b.token, "GET_LIST_ATTACK_PLAYER", {{"PATH", ""}, {"IDPLAYER", ""}});
  const json& records = list["scriptData"]["DataCurrentUser"]["listAttackPlayer"];
  // Stop here if the size is wrong, because front and back need a list that is not empty.
  ASSERT_EQ(records.size(), 50u);
  // Newest first: raid 51 leads, raid 2 closes the list and raid 1 is gone.
  EXPECT_EQ(records.front()["rankPoint"], 51);
  EXPECT_EQ(records.back()["rankPoint"], 2);
}

TEST_F(TimedRules, PushesReachOnlyRegisteredDevicesAndMessagesStayUntilHandled) {
  const SignedInPlayer a = Player("Ann", 100, false);
  const SignedInPlayer b = Player("Bo", 100);
  // A push needs a match first, so each call searches again. A failed ASSERT leaves only this
  // lambda, not the whole test.
  const auto raidAndPush = [&](const char* title) {
    ASSERT_EQ(FindMatch(a, 0, 400), b.id);
    ASSERT_EQ(ErrorOf(Event(backend, a.token, "FCM_SEND_MESSENGER",
                            {{"title", title},
                             {"body", "Your base had been attacked, time to fight back"},
                             {"idPlayer", b.id}})),
              "");
  };
  raidAndPush("Successful Defense.");
  EXPECT_EQ(Messages(b, 0)["messages"].size(), 0u);  // not registered for push yet

  testing_backend::Call(backend, b.token,
                        {{"@type", "PushRegistrationRequest"}, {"deviceOS", "FCM"}, {"pushId", "tok"}});
  raidAndPush("Fail Defenses.");
  raidAndPush("Successful Defense.");
  // The push sent before registration is not delivered later: two messages arrive, oldest first,
  // beginning with the first one sent after it.
  const json both = Messages(b, 0)["messages"];
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0]["title"], "Fail Defenses.");
  // A reply that never arrived is fetched again; a handled message is gone.
  EXPECT_EQ(Messages(b, 0)["messages"].size(), 2u);
  const json rest = Messages(b, both[0]["messageId"].get<std::int64_t>())["messages"];
  ASSERT_EQ(rest.size(), 1u);
  EXPECT_EQ(rest[0]["title"], "Successful Defense.");
  // Asking from 0 again doesn't bring the confirmed message back, so the removal is lasting and
  // not just a filter on the reply.
  EXPECT_EQ(Messages(b, 0)["messages"].size(), 1u);
}

}  // namespace

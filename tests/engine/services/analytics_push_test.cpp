/*
 * Exercises the local analytics log and the local push service. Analytics is checked twice,
 * through its events in memory and by reading back its file of JSON lines, which also holds the
 * user data. Push is checked through its token and message events, with frames stepped before the
 * results are read.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/services/LocalAnalytics.hpp"
#include "engine/services/LocalPushService.hpp"
#include "tests/engine/services/ServicesWorld.hpp"

TEST(Analytics, EventsAreKeptAndWrittenAsJsonLines) {
  ServicesWorld w;
  LocalAnalytics analytics(w.world.dataDir() / "analytics.jsonl");
  analytics.SetUserId("player");
  analytics.SetUserProperty("sign_up_method", "Google");
  // The leading space belongs to the event name and must survive unchanged, both in memory and in
  // the file.
  analytics.LogEvent(" FINDMATCH_PVP_ERROR_RELOAD");
  analytics.LogEvent("PLAY_CAMPAIGN", {"CAMPAIGN_WIN_LEVEL", "LEVEL_007"});
  analytics.SetCollectionEnabled(false);
  analytics.LogEvent("PLAY_PVP");  // not collected

  ASSERT_EQ(analytics.events().size(), 2u);
  EXPECT_EQ(analytics.events()[0].name, " FINDMATCH_PVP_ERROR_RELOAD");
  EXPECT_FALSE(analytics.events()[0].parameter);
  EXPECT_EQ(analytics.events()[1].parameter->value, "LEVEL_007");

  std::ifstream in(analytics.path());
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  // Two events give four lines: the user id, the user property, then the events, so the first
  // event sits at index 2.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], (nlohmann::json{{"userId", "player"}}));
  EXPECT_EQ(lines[2], (nlohmann::json{{"event", " FINDMATCH_PVP_ERROR_RELOAD"}}));
  EXPECT_EQ(lines[3]["parameter"], (nlohmann::json{{"name", "CAMPAIGN_WIN_LEVEL"}, {"value", "LEVEL_007"}}));
}

TEST(Push, TheTokenComesAtStartAndMessagesFollowTheTopics) {
  ServicesWorld w;
  LocalPushService push;
  std::vector<std::string> tokens;
  std::vector<std::string> titles;
  auto onToken = push.tokenReceived.Subscribe([&](const SecretText& t) { tokens.push_back(t.Reveal()); });
  auto onMessage = push.messageReceived.Subscribe([&](const PushMessage& m) { titles.push_back(m.title); });

  // Starting later does not replay this message: its title is absent from the final list.
  push.Deliver({"backend", "early"});  // before messaging started
  push.Start();
  push.SubscribeTopic("TestTopic");
  w.Step(2);
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_FALSE(tokens[0].empty());

  push.Deliver({"backend", "Fail Defenses.", "Your base had been attacked, time to fight back"});
  push.Deliver({"backend", "for the topic", "", "", "TestTopic"});
  // This topic was not subscribed to, so the message is filtered out, while one that names no
  // topic gets through.
  push.Deliver({"backend", "another topic", "", "", "Other"});
  push.RotateToken();
  w.Step(2);
  EXPECT_EQ(titles, (std::vector<std::string>{"Fail Defenses.", "for the topic"}));
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_NE(tokens[1], tokens[0]);
}

/*
 * Checks the local notification list against the world's clock. Scheduling files an entry under
 * its id, cancelling removes it, and a due entry stays listed but is marked delivered. The tests
 * step time past the old due moments to show that a cancelled or replaced notification has no late
 * effect.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/services/LocalNotifications.hpp"
#include "tests/engine/services/ServicesWorld.hpp"

TEST(Notifications, ACancelledOneIsGoneAndADueOneIsDelivered) {
  ServicesWorld w;
  LocalNotifications notes;
  notes.Schedule(
      {7, 3.0f, "Gacha Complete", "Your capsule is ready, open it now!", true, false, true, "icon_0"});
  notes.Schedule({9, 2.0f, "Cryptobank Machine", "You have just received a reward!"});
  ASSERT_EQ(notes.scheduled().size(), 2u);
  EXPECT_FALSE(notes.Find(7)->notification.vibrate);  // flags pass through
  EXPECT_EQ(notes.Find(7)->notification.smallIcon, "icon_0");
  EXPECT_NE(Log::Captured().find("Gacha Complete"), std::string::npos);

  w.world.StepSeconds(1.0f);
  notes.Cancel(7);
  EXPECT_EQ(notes.Find(7), nullptr);
  // The clock now stands at 4.0 seconds, past both delays: 2.0 for id 9 and 3.0 for the cancelled
  // id 7.
  w.world.StepSeconds(3.0f);
  EXPECT_EQ(notes.Find(7), nullptr);  // its old time came and went
  ASSERT_NE(notes.Find(9), nullptr);
  EXPECT_TRUE(notes.Find(9)->delivered);
  EXPECT_EQ(notes.scheduled().size(), 1u);
}

TEST(Notifications, SchedulingAnIdAgainReplacesTheEarlierOne) {
  ServicesWorld w;
  LocalNotifications notes;
  notes.Schedule({3, 1.0f, "Gacha Complete", "first"});
  notes.Schedule({3, 5.0f, "Gacha Complete", "second"});
  // 2.0 seconds is past the first delay of 1.0 but short of the second of 5.0; the four added
  // below reach 6.0.
  w.world.StepSeconds(2.0f);
  ASSERT_EQ(notes.scheduled().size(), 1u);
  EXPECT_EQ(notes.Find(3)->notification.text, "second");
  EXPECT_FALSE(notes.Find(3)->delivered);  // the first one's time does not deliver the second
  w.world.StepSeconds(4.0f);
  EXPECT_TRUE(notes.Find(3)->delivered);
}

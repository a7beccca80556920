#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/video/VideoPlayer.hpp"
#include "tests/support/TestWorld.hpp"

TEST(Video, APlayedClipReportsItsEndOnTheClock) {
  TestWorld world;
  auto& player = world.engine().CreateGameObject("IntroVideo").AddComponent<VideoPlayer>();
  player.clipName = "sample";
  int starts = 0, ends = 0;
  Subscription s1 = player.started.Subscribe([&](VideoPlayer&) { ++starts; });
  Subscription s2 = player.loopPointReached.Subscribe([&](VideoPlayer&) { ++ends; });
  EXPECT_FLOAT_EQ(player.length(), 2);
  player.Play();
  Time::SetTimeScale(0);  // the intro plays while the game stands still
  world.StepSeconds(1.9f);
  EXPECT_TRUE(player.isPlaying());
  EXPECT_EQ(ends, 0);
  world.StepSeconds(0.2f);
  Time::SetTimeScale(1);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ends, 1);
  world.StepSeconds(3);
  EXPECT_EQ(ends, 1);

  // Looping reports every lap; a clip not in the table takes its default length.
  player.clipName = "unlisted_intro";
  player.isLooping = true;
  player.Play();
  world.StepSeconds(6.5f);
  EXPECT_EQ(ends, 3);
  EXPECT_TRUE(player.isPlaying());
  player.Stop();
  EXPECT_FALSE(player.isPlaying());
}

/*
 * Checks the two ways a subscription ends, with its owner object or by Reset on its handle, and
 * that a handler may drop another one while Raise is running.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Event.hpp"
#include "tests/support/TestWorld.hpp"

TEST(Events, SubscriptionsEndWithTheirOwnerOrTheirHandle) {
  TestWorld world;
  Event<int> event;
  int a = 0, b = 0;
  GameObject& owner = world.engine().CreateGameObject("Owner");
  Subscription keep = event.Subscribe(owner, [&](int v) { a += v; });
  Subscription other = event.Subscribe([&](int v) { b += v; });
  event.Raise(1);
  world.engine().Destroy(owner);
  // Destroy waits for the end of the frame, so without this step the owner's handler would still
  // be due for the second Raise.
  world.Step();
  other.Reset();
  event.Raise(1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(event.SubscriberCount(), 0u);
}

TEST(Events, AHandlerMayUnsubscribeAnotherDuringARaise) {
  Event<> event;
  int calls = 0;
  // Declared empty ahead of the first handler, which captures it by reference and finds it filled
  // by the time of the Raise.
  Subscription second;
  Subscription first = event.Subscribe([&] {
    second.Reset();
    ++calls;
  });
  second = event.Subscribe([&] { ++calls; });
  event.Raise();
  EXPECT_EQ(calls, 1);
}

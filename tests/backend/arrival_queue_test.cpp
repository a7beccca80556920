#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "backend/util/ArrivalQueue.hpp"

namespace {

TEST(ArrivalQueue, RequestsOfOneKeyRunOneAtATimeInArrivalOrder) {
  backend::ArrivalQueue queue;
  std::mutex orderMutex;
  std::vector<int> order;
  std::vector<std::thread> threads;
  {
    backend::ArrivalQueue::Turn first = queue.Enter("session");
    for (int i = 0; i < 8; ++i) {
      threads.emplace_back([&, i] {
        backend::ArrivalQueue::Turn turn = queue.Enter("session");
        std::lock_guard lock(orderMutex);
        order.push_back(i);
      });
      // The next request arrives only once this one is waiting in line.
      while (queue.Waiting("session") < i + 2) std::this_thread::yield();
    }
    // Another key is not held up by this line.
    backend::ArrivalQueue::Turn other = queue.Enter("another session");
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(queue.Waiting("session"), 0);
}

}  // namespace

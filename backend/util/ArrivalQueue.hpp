#pragma once
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace backend {

// Lets requests that share a key run one at a time, in the order they arrived (a ticket lock per key;
// a plain mutex would let a later request overtake an earlier one).
class ArrivalQueue {
 public:
  class Turn {
   public:
    Turn(Turn&& other) noexcept;
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
    Turn& operator=(Turn&&) = delete;
    ~Turn();

   private:
    friend class ArrivalQueue;
    Turn(ArrivalQueue* queue, std::string key) : queue(queue), key(std::move(key)) {}
    ArrivalQueue* queue;
    std::string key;
  };

  // Blocks until every earlier request with this key has left its turn.
  Turn Enter(const std::string& key);
  // Requests holding or waiting for a turn with this key.
  int Waiting(const std::string& key);

 private:
  struct Line {
    std::condition_variable turnChanged;
    std::uint64_t nextTicket = 0;
    std::uint64_t serving = 0;
    int waiting = 0;
  };
  void Leave(const std::string& key);

  std::mutex mutex;
  std::unordered_map<std::string, std::unique_ptr<Line>> lines;
};

}  // namespace backend

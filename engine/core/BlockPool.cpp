#include "engine/core/BlockPool.hpp"

#include <array>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define BLOCK_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define BLOCK_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define BLOCK_POOL_POISON(p, n) ((void)(p), (void)(n))
#define BLOCK_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace block_pool {
namespace {

constexpr std::size_t kGrain = 32;
constexpr std::size_t kClasses = kLargest / kGrain;
// A class keeps at most this many idle blocks: a burst gives the rest back to the heap.
constexpr int kMostIdle = 512;

struct FreeBlock {
  FreeBlock* next;
};

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }
std::size_t SizeOf(std::size_t sizeClass) { return (sizeClass + 1) * kGrain; }

// Set once the thread's pool is gone (its end, or the program's): later calls use the heap.
thread_local bool poolGone = false;

class Pool {
 public:
  Pool() = default;
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;
  ~Pool() {
    poolGone = true;
    for (std::size_t c = 0; c < kClasses; ++c) {
      while (FreeBlock* block = Pop(c)) ::operator delete(block);
    }
  }

  void* Take(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (FreeBlock* block = Pop(c)) return block;
    return ::operator new(SizeOf(c));
  }

  void Give(void* memory, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (idle_[c] >= kMostIdle) {
      ::operator delete(memory);
      return;
    }
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = heads_[c];
    heads_[c] = block;
    ++idle_[c];
    // An idle block is off limits to the program: a use after its free shows in the checked build.
    BLOCK_POOL_POISON(block + 1, SizeOf(c) - sizeof(FreeBlock));
  }

 private:
  FreeBlock* Pop(std::size_t c) {
    FreeBlock* block = heads_[c];
    if (!block) return nullptr;
    heads_[c] = block->next;
    --idle_[c];
    BLOCK_POOL_UNPOISON(block + 1, SizeOf(c) - sizeof(FreeBlock));
    return block;
  }

  std::array<FreeBlock*, kClasses> heads_{};
  std::array<int, kClasses> idle_{};
};

Pool& ThisThread() {
  thread_local Pool pool;
  return pool;
}

}  // namespace

void* Allocate(std::size_t size) {
  if (size == 0) size = 1;
  if (size > kLargest || poolGone) return ::operator new(size);
  return ThisThread().Take(size);
}

void Free(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (size == 0) size = 1;
  if (size > kLargest || poolGone) {
    ::operator delete(block);
    return;
  }
  ThisThread().Give(block, size);
}

}  // namespace block_pool

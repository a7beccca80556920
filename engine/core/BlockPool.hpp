#pragma once
// Small blocks kept for reuse. What the frame loop makes and drops over and over (routine frames,
// animation track entries) comes from here, so a game that has run a while stops reaching the
// heap for them. One pool per thread; a block may be given back on any thread.
#include <cstddef>
#include <new>

namespace block_pool {

// Sizes up to this come from the pool; larger ones go to the heap.
inline constexpr std::size_t kLargest = 4096;

void* Allocate(std::size_t size);
void Free(void* block, std::size_t size) noexcept;

// For std::allocate_shared and the containers: every allocation of n objects from the pool.
template <typename T>
struct Allocator {
  using value_type = T;
  Allocator() = default;
  template <typename U>
  Allocator(const Allocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { Free(p, n * sizeof(T)); }
  template <typename U>
  bool operator==(const Allocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace block_pool

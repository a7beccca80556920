#pragma once
// Which behaviours listen where changes rarely: a component is added, or a behaviour is found
// deaf to a kind of contact. Each such change moves this count on; a cache of listeners (the
// physics layer's, per collider and per pair) is good while the count it was made at holds.
#include <atomic>
#include <cstdint>

namespace listener_roster {

inline std::atomic<std::uint64_t> counter{1};  // 0 is never current: an empty cache

inline std::uint64_t Epoch() { return counter.load(std::memory_order_relaxed); }
inline void Changed() { counter.fetch_add(1, std::memory_order_relaxed); }

}  // namespace listener_roster

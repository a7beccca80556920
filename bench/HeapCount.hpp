#pragma once
// Counts every heap allocation of the program, the physics library's included, by replacing the
// global allocation functions. Include it in exactly one source of a benchmark program.
#include <benchmark/benchmark.h>

#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

namespace heap_count {
std::atomic<long> heapAllocations{0};
std::atomic<long> physicsAllocations{0};

// MECHASQUAD_BENCH_TRACE=N prints the call stacks of the first N allocations inside measured
// steps, to find what a failed check counted.
bool watching = false;
bool tracing = false;
int tracesLeft = -1;

void Trace(std::size_t size) {
  if (!watching || tracing) return;
  if (tracesLeft < 0) {
    const char* wanted = std::getenv("MECHASQUAD_BENCH_TRACE");
    tracesLeft = wanted ? std::atoi(wanted) : 0;
  }
  if (tracesLeft == 0) return;
  --tracesLeft;
  tracing = true;  // the stack walk may allocate itself
  void* frames[32];
  const int count = backtrace(frames, 32);
  std::fprintf(stderr, "allocation of %zu bytes in a measured step:\n", size);
  backtrace_symbols_fd(frames, count, 2);
  tracing = false;
}

// Counts (and traces, if asked) the allocations of what runs in call.
template <typename Call>
long Watch(Call&& call) {
  const long before = heapAllocations.load(std::memory_order_relaxed) + physicsAllocations.load(std::memory_order_relaxed);
  watching = true;
  call();
  watching = false;
  return heapAllocations.load(std::memory_order_relaxed) + physicsAllocations.load(std::memory_order_relaxed) - before;
}

// Everything allocated so far.
long Total() {
  return heapAllocations.load(std::memory_order_relaxed) + physicsAllocations.load(std::memory_order_relaxed);
}

// Runs the benchmark's loop over step, counting the allocations around the step only (the loop
// itself may allocate), and reports them per step. False, with the benchmark marked as failed,
// when any step allocated. steps receives how many ran.
template <typename Step>
bool NoAllocationsPerStep(benchmark::State& state, Step&& step, long& steps) {
  long allocations = 0;
  steps = 0;
  for (auto _ : state) {
    allocations += Watch(step);
    ++steps;
  }
  state.counters["allocations_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
  if (allocations == 0) return true;
  const std::string message = "heap allocations in steady state: " + std::to_string(allocations) + " in " +
                              std::to_string(steps) + " steps";
  state.SkipWithError(message.c_str());
  return false;
}
// Runs the registered benchmarks; a benchmark that found allocations on its hot path sets failed,
// and the program then ends with an error so `make bench` fails.
inline int RunBenchmarks(int argc, char** argv, const char* name, const bool& failed) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (failed) std::fprintf(stderr, "%s: FAILED (see the error above)\n", name);
  return failed ? 1 : 0;
}

}  // namespace heap_count

namespace {
void* CountedMalloc(std::size_t size) {
  heap_count::heapAllocations.fetch_add(1, std::memory_order_relaxed);
  heap_count::Trace(size);
  return std::malloc(size ? size : 1);
}
void* Allocate(std::size_t size) {
  if (void* p = CountedMalloc(size)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
// The standard library's temporary buffers (stable sorts) take the forms that do not throw.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return CountedMalloc(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return CountedMalloc(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}

// The physics library takes its memory through this function of its own; the program's
// definition replaces it, so its allocations are counted too.
void* b2Alloc_Default(int size) {
  heap_count::physicsAllocations.fetch_add(1, std::memory_order_relaxed);
  heap_count::Trace(static_cast<std::size_t>(size));
  return std::malloc(static_cast<std::size_t>(size));
}
void b2Free_Default(void* mem) {
  std::free(mem);
}

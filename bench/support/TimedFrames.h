#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>

#include "support/AllocationCount.h"

namespace VexloBench {

// One frame at 60 Hz: the step of every frame benchmark, warm-up included.
inline constexpr float frame_time = 1.0f / 60.0f;

// Runs `frame` once per iteration of the benchmark and reports the heap allocations of the timed
// frames, per frame, as the counter "allocs_per_frame".
template <typename Frame>
void TimeFrames(benchmark::State& state, Frame frame) {
  const std::size_t before = VexloTest::AllocationCount();
  for (auto _ : state) frame();
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(VexloTest::AllocationCount() - before) /
                                                          static_cast<double>(state.iterations()));
}

}  // namespace VexloBench

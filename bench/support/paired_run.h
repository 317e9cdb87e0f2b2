#pragma once

// A job and its floor measured side by side: each iteration runs the floor and then the job, so
// that both see the same load on a shared machine, and the benchmark reports the job's CPU time
// (user + system of the whole process) with the floor's beside it and their ratio.

#include <benchmark/benchmark.h>

#include <functional>

namespace corvane::bench {

// User + system time of this process so far, in seconds.
double ProcessCpuSeconds();

// The benchmark's time is the job's CPU time (register it with UseManualTime()); the counters
// floor_ms and ratio (job over floor) follow it in the table. The table's CPU column holds
// both, and `prepare`, which runs unmeasured before each pair (to restore a database, say).
void RunPaired(benchmark::State& state, const std::function<void()>& floor,
               const std::function<void()>& job, const std::function<void()>& prepare = {});

}  // namespace corvane::bench

/*
 * Measures a job against a floor inside one Google Benchmark loop, using the process CPU clock
 * rather than wall time. Each iteration runs the optional prepare step untimed, then times the
 * floor and the job back to back. Only the job's seconds become the iteration time; both totals
 * feed the counters written after the loop.
 */
#include "support/paired_run.h"

#include <ctime>

namespace corvane::bench {

double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

namespace {

double CpuSecondsOf(const std::function<void()>& work) {
  const double start = ProcessCpuSeconds();
  work();
  return ProcessCpuSeconds() - start;
}

}  // namespace

void RunPaired(benchmark::State& state, const std::function<void()>& floor,
               const std::function<void()>& job, const std::function<void()>& prepare) {
  double floor_total = 0;
  double job_total = 0;
  for (auto _ : state) {
    if (prepare) prepare();
    floor_total += CpuSecondsOf(floor);
    const double job_seconds = CpuSecondsOf(job);
    job_total += job_seconds;
    state.SetIterationTime(job_seconds);
  }
  // Skipped when nothing ran or the floor took no measurable time, so neither counter divides by
  // zero. For example, a 0.2 s floor total over 10 runs gives floor_ms 20.
  if (state.iterations() == 0 || floor_total <= 0) return;
  const auto runs = static_cast<double>(state.iterations());
  state.counters["floor_ms"] = floor_total * 1e3 / runs;
  state.counters["ratio"] = job_total / floor_total;
}

}  // namespace corvane::bench

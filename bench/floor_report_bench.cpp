// The report job of each form family over the large generated case, against reading that case's
// rows with SQLite. Goal: every family within 2x of the floor.
#include <benchmark/benchmark.h>

#include <string>

#include "core/notifier.h"
#include "jobs/session_jobs.h"
#include "support/large_case.h"

namespace corvane::bench {
namespace {

LargeCase& SharedCase() {
  static LargeCase large_case;
  return large_case;
}

void BM_ReportAgainstFloor(benchmark::State& state) {
  auto& large_case = SharedCase();
  if (!large_case.ok()) {
    state.SkipWithError(large_case.error().c_str());
    return;
  }
  Session session = large_case.session();
  session.OutPutFormat = std::to_string(state.range(0));
  RunAgainstReadFloor(
      state, session,
      [&] {
        RecordingNotifier notifier;
        return jobs::Report(jobs::EnvironmentOf(session), jobs::ReportRequestOf(session), notifier)
            .written;
      },
      "the report job failed");
}
BENCHMARK(BM_ReportAgainstFloor)
    ->ArgName("format")
    ->DenseRange(1, 6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane::bench

BENCHMARK_MAIN();

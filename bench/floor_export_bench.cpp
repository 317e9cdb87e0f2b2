// The export of the large generated case, against reading that case's rows with SQLite. Goal:
// within 2x of the floor.
#include <benchmark/benchmark.h>

#include "core/notifier.h"
#include "jobs/session_jobs.h"
#include "support/large_case.h"

namespace corvane::bench {
namespace {

void BM_ExportAgainstFloor(benchmark::State& state) {
  LargeCase large_case;
  if (!large_case.ok()) {
    state.SkipWithError(large_case.error().c_str());
    return;
  }
  const Session& session = large_case.session();
  RunAgainstReadFloor(
      state, session,
      [&] {
        RecordingNotifier notifier;
        return jobs::Export(jobs::EnvironmentOf(session), jobs::ExportRequestOf(session), notifier)
            .written;
      },
      "the export failed");
}
BENCHMARK(BM_ExportAgainstFloor)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane::bench

BENCHMARK_MAIN();

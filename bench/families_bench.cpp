// The report job over the demo case for each form family (formats 1 to 6): gathering the case
// and writing the family's pages. The goal of the demo case, under 50 ms, holds for every
// family.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/notifier.h"
#include "core/session.h"
#include "jobs/session_jobs.h"
#include "support/test_support.h"

namespace {

using namespace corvane;
namespace fs = std::filesystem;

// Imports the bundled demo message pair into `session`'s database; false when it is absent.
bool ImportDemo(Session& session) {
  const auto demo_dir = fs::path(test::TestDataDir()) / ".." / ".." / "data" / "demo";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(demo_dir, ec)) {
    const auto name = entry.path().filename().string();
    if (entry.path().extension() != ".sgm") continue;
    if (name.starts_with("I-")) session.TargetFile = entry.path().string();
    if (name.starts_with("J-")) session.TargetFile2 = entry.path().string();
  }
  if (session.TargetFile.empty()) return false;
  RecordingNotifier notifier;
  const auto result =
      jobs::Import(jobs::EnvironmentOf(session), jobs::ImportRequestOf(session), notifier);
  if (!result.key) return false;
  session.ID = result.key->id;
  session.Version = result.key->version;
  return result.stored;
}

void BM_ReportDemoCaseByFamily(benchmark::State& state) {
  test::TempDir dir;
  Session session;
  session.DataSource = test::MakeDefaultDatabase(dir.File("case.db"));
  session.AppDir = dir.dir();
  session.TargetDir = dir.dir() + "work/";
  fs::create_directories(session.TargetDir);
  if (!ImportDemo(session)) {
    state.SkipWithError("the demo case could not be imported from data/demo");
    return;
  }
  session.OutPutFormat = std::to_string(state.range(0));
  for (auto _ : state) {
    RecordingNotifier notifier;
    if (!jobs::Report(jobs::EnvironmentOf(session), jobs::ReportRequestOf(session), notifier)
             .written) {
      state.SkipWithError("the report job failed");
      return;
    }
  }
}
BENCHMARK(BM_ReportDemoCaseByFamily)->DenseRange(1, 6)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

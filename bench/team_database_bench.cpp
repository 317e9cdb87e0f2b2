// The team database against the embedded one: one large import on each engine, and four
// officers importing typical cases at the same time. The server is the throwaway one of
// scripts/test-server (its superuser URI in CORVANE_TEST_PG):
//
//   dir=$(mktemp -d); export CORVANE_TEST_PG=$(scripts/test-server start "$dir")
//   build/bench/team_database_bench; scripts/test-server stop "$dir"
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_case.h"
#include "core/notifier.h"
#include "db/database.h"
#include "jobs/case_lists.h"
#include "jobs/import_job.h"
#include "support/test_server.h"
#include "support/test_support.h"

namespace corvane {
namespace {

constexpr int kLargeScale = 320;  // about 1.15 MB
// Four officers importing 250 cases each gives the 1000 cases that EveryCaseCorrect expects to
// find.
constexpr int kOfficers = 4;
constexpr int kCasesEach = 250;

// An empty admin URI means no server is available, so the PostgreSQL variants are skipped.
bool HasServer() { return !test::ServerAdminUri().empty(); }

// Argument 1 uses a fresh case database on the test server; argument 0 uses a database file
// case.db inside the temporary folder.
std::string DataSource(bool server, const test::TempDir& dir) {
  return server ? test::NewServerCaseDatabase() : test::MakeDefaultDatabase(dir.File("case.db"));
}

// Each call gets its own notifier, whose messages are dropped; only whether the case was stored
// counts.
bool ImportOne(const jobs::Environment& environment, const std::string& message) {
  RecordingNotifier notifier;
  jobs::ImportRequest request;
  request.icsr_file = message;
  return jobs::Import(environment, request, notifier).stored;
}

// Argument 0 is the embedded engine and 1 the server. Each iteration times one import of the same
// large message.
void BM_ImportLargeCase(benchmark::State& state) {
  const bool server = state.range(0) == 1;
  if (server && !HasServer()) return state.SkipWithError("CORVANE_TEST_PG is not set");
  test::TempDir dir;
  const auto message = dir.File("large.sgm");
  // Written once before the loop, so every iteration imports identical bytes.
  test::WriteBytes(message, MakeCase("JP-LARGE-1", kLargeScale));
  const jobs::Environment environment{.data_source = DataSource(server, dir),
                                      .app_dir = dir.dir()};
  for (auto _ : state) {
    if (!ImportOne(environment, message)) state.SkipWithError("import failed");
    // The reset empties the database again, so each timed import starts from an empty store;
    // pausing keeps the reset out of the time.
    state.PauseTiming();
    RecordingNotifier notifier;
    jobs::Reset(environment, notifier);
    state.ResumeTiming();
  }
  // Gives throughput as iterations times the message size in bytes.
  state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(message));
  state.SetLabel(server ? "postgresql" : "sqlite");
}
// MinTime(5) keeps each engine running for at least five seconds of measured time.
BENCHMARK(BM_ImportLargeCase)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(5);

// One officer's machine: its own program folder and messages, the shared database.
[[noreturn]] void Officer(const std::string& data_source, const test::TempDir& dir, int officer) {
  // Each officer gets a separate program folder under the shared temporary folder, but the data
  // source is the same for all.
  const auto folder = dir.path() / ("officer" + std::to_string(officer));
  std::filesystem::create_directories(folder);
  const jobs::Environment environment{.data_source = data_source,
                                      .app_dir = folder.string() + "/"};
  int failed = 0;
  for (int i = 0; i < kCasesEach; ++i) {
    // One message file is overwritten for every case, so only the current case is on disk.
    const auto message = (folder / "case.sgm").string();
    // IDs have the form JP-officer-case, for example JP-2-7, so all 1000 cases are distinct across
    // the officers.
    test::WriteBytes(message, MakeCase("JP-" + std::to_string(officer) + "-" + std::to_string(i), 1));
    if (!ImportOne(environment, message)) ++failed;
  }
  // _exit ends the forked child without running exit handlers or returning into the benchmark
  // loop. The status is 0 only if every import stored its case.
  _exit(failed == 0 ? 0 : 1);
}

// Every case whole: as many rows in every table as the first case has.
bool EveryCaseCorrect(const std::string& data_source) {
  db::Database db(data_source);
  // Each count comes back as text in the first row's first column.
  const auto cases = db.Query("SELECT count(*) FROM safetyreport").front()[0];
  const auto drugs = db.Query("SELECT count(*) FROM drug").front()[0];
  const auto per_case = db.Query("SELECT count(*) FROM drug WHERE ID = 'JP-0-0'").front()[0];
  // JP-0-0 serves as the reference case. If it has 3 drug rows, the table must hold 3 × 1000 =
  // 3000.
  return cases == std::to_string(kOfficers * kCasesEach) &&
         std::stoll(*drugs) == std::stoll(*per_case) * kOfficers * kCasesEach;
}

// Real time is used because the work happens in child processes, whose CPU time the parent does
// not see. One iteration is enough.
void BM_FourOfficersImportAtOnce(benchmark::State& state) {
  const bool server = state.range(0) == 1;
  if (server && !HasServer()) return state.SkipWithError("CORVANE_TEST_PG is not set");
  for (auto _ : state) {
    state.PauseTiming();
    // A fresh folder and database for each iteration, created outside the timed span.
    test::TempDir dir;
    const auto data_source = DataSource(server, dir);
    state.ResumeTiming();
    pid_t officers[kOfficers];
    for (int i = 0; i < kOfficers; ++i) {
      officers[i] = fork();
      // In the child, Officer never returns; the parent only records the pid.
      if (officers[i] == 0) Officer(data_source, dir, i);
    }
    bool all_stored = true;
    for (pid_t pid : officers) {
      int status = 0;
      waitpid(pid, &status, 0);
      // Succeeds only if every child exited normally with status 0.
      all_stored = all_stored && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    state.PauseTiming();
    // The row check runs untimed, after all children have finished writing.
    if (!all_stored || !EveryCaseCorrect(data_source)) state.SkipWithError("a case went wrong");
    state.ResumeTiming();
  }
  state.counters["cases"] = kOfficers * kCasesEach;
  state.SetLabel(server ? "postgresql" : "sqlite");
}
BENCHMARK(BM_FourOfficersImportAtOnce)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
}  // namespace corvane

// Supplies main, which runs both benchmarks with each engine argument.
BENCHMARK_MAIN();

// The export of a large case: 100 reactions, 50 drugs with three active substances each, and a
// long narrative, written through the held-back file.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/notifier.h"
#include "db/database.h"
#include "jobs/session_jobs.h"
#include "support/test_support.h"

namespace {

using corvane::db::Param;
using Cells = std::vector<std::pair<std::string, Param>>;

// Every row goes in under case key JP-BENCH-0001, version 1, the same ID and Version that
// BM_ExportLargeCase puts on the session. Rows under any other key would not be part of the
// exported case.
void PutLargeCase(corvane::db::Database& db) {
  const auto put = [&](const std::string& table, Cells cells) {
    // The key cells are put at the front, so ID and Version are the first two cells of every row
    // whatever the caller passes.
    cells.insert(cells.begin(), {{"ID", "JP-BENCH-0001"}, {"Version", "1"}});
    db.InsertRow(table, cells);
  };
  put("ichicsrmessageheader", {{"messagetype", "ichicsr"}});
  put("safetyreport", {{"S_Num", 1}, {"safetyreportid", "JP-BENCH-0001"}});
  put("patient", {{"S_Num", 1}, {"patientsex", "1"}});
  for (int64_t i = 1; i <= 100; ++i) {
    put("reaction", {{"S_Num", i}, {"primarysourcereaction", "発疹"}, {"reactionoutcome", "1"}});
  }
  for (int64_t i = 1; i <= 50; ++i) {
    put("drug", {{"S_Num", i}, {"medicinalproduct", "DRUG"}, {"drugcharacterization", "1"}});
    // Each of the 50 drugs gets three active substances: S_Num is the drug's number and SS_Num
    // runs from 1 to 3, giving 150 activesubstance rows.
    for (int64_t k = 1; k <= 3; ++k) {
      put("activesubstance", {{"S_Num", i}, {"SS_Num", k}, {"activesubstancename", "SUBST"}});
    }
  }
  std::string narrative;
  // The narrative is 200 copies of one sentence, each ending in CRLF.
  for (int i = 0; i < 200; ++i) narrative += "投与3日後に発疹が出現した。\r\n";
  put("summary", {{"narrativeincludeclinical", narrative}});
}

void BM_ExportLargeCase(benchmark::State& state) {
  corvane::test::TempDir dir;
  std::filesystem::create_directories(dir.File("work"));
  corvane::Session session;
  session.DataSource = corvane::test::MakeDefaultDatabase(dir.File("corvane.db"));
  session.AppDir = dir.dir();
  session.TargetDir = dir.File("work");
  session.ID = "JP-BENCH-0001";
  session.Version = "1";
  {
    // The block ends this Database's lifetime before the timed loop starts, so the setup
    // connection does not outlive the setup.
    corvane::db::Database db(session.DataSource);
    PutLargeCase(db);
  }
  corvane::RecordingNotifier notifier;
  for (auto _ : state) {
    // The notifier is reused across iterations, so it is cleared first to keep each run's messages
    // apart.
    notifier.Clear();
    if (!corvane::jobs::Export(corvane::jobs::EnvironmentOf(session),
                               corvane::jobs::ExportRequestOf(session), notifier)
             .written) {
      state.SkipWithError("export failed");
    }
  }
}
BENCHMARK(BM_ExportLargeCase)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

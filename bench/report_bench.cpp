// The report job for one case: gathering every item and writing the six post-marketing case
// pages. Goal: under 50 ms for the demo case.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/notifier.h"
#include "core/session.h"
#include "db/database.h"
#include "jobs/session_jobs.h"
#include "report/forms/report_data.h"
#include "support/test_support.h"

namespace {

using namespace corvane;
namespace fs = std::filesystem;

// A case database with one case in it, and a work folder.
struct BenchCase {
  // Declared before `session`, so the folder exists before the constructor body asks it for paths.
  test::TempDir dir;
  Session session;

  BenchCase() {
    session.DataSource = test::MakeDefaultDatabase(dir.File("case.db"));
    session.AppDir = dir.dir();
    // The report job writes its pages here, so the folder is created up front.
    session.TargetDir = dir.dir() + "work/";
    fs::create_directories(session.TargetDir);
    // The import-free cases keep this "1", which matches the Version column of the rows they
    // write; ImportDemo replaces it with the imported key's version.
    session.Version = "1";
  }
};

// The bundled demo case, imported from its message pair; false when the files are absent.
bool ImportDemo(BenchCase& bench) {
  const auto demo_dir = fs::path(test::TestDataDir()) / ".." / ".." / "data" / "demo";
  // With an error code the iterator does not throw on a missing folder; the loop then runs zero
  // times, TargetFile stays empty and the function returns false.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(demo_dir, ec)) {
    const auto name = entry.path().filename().string();
    // Only .sgm files count. If several start with the same prefix, the last one met wins, in the
    // directory's own order. The J- file is optional.
    if (entry.path().extension() != ".sgm") continue;
    if (name.starts_with("I-")) bench.session.TargetFile = entry.path().string();
    if (name.starts_with("J-")) bench.session.TargetFile2 = entry.path().string();
  }
  if (bench.session.TargetFile.empty()) return false;
  RecordingNotifier notifier;
  const auto result = jobs::Import(jobs::EnvironmentOf(bench.session),
                                   jobs::ImportRequestOf(bench.session), notifier);
  // The key is checked before it is read; ID and Version are taken even when `stored` is false.
  if (!result.key) return false;
  bench.session.ID = result.key->id;
  bench.session.Version = result.key->version;
  return result.stored;
}

// The large case of the import benchmark (scale 320, about 1.15 MB as a message), stored
// directly: 640 history episodes, 960 reactions, 960 tests and 960 drugs with two active
// substances and one relatedness row each, and a long narrative.
constexpr int kLargeScale = 320;

// The rows go straight into the tables in one transaction, without the import job.
void MakeLargeCase(BenchCase& bench) {
  bench.session.ID = "JP-LARGE-1";
  db::Database db(bench.session.DataSource);
  db::Transaction transaction(db);
  // `cells` is taken by value, so appending ID and Version "1" to each row leaves the caller's
  // list alone.
  auto insert = [&](const std::string& table,
                    std::vector<std::pair<std::string, db::Param>> cells) {
    cells.emplace_back("ID", bench.session.ID);
    cells.emplace_back("Version", "1");
    db.InsertRow(table, cells);
  };
  insert("safetyreport", {{"S_Num", int64_t{1}},
                          {"safetyreportid", bench.session.ID},
                          {"primarysourcecountry", "JP"},
                          {"reporttype", "1"},
                          {"serious", "1"}});
  insert("primarysource", {{"S_Num", int64_t{1}},
                           {"SS_Num", int64_t{1}},
                           {"reporterfamilyname", "山田"},
                           {"qualification", "1"}});
  insert("sender", {{"S_Num", int64_t{1}}, {"senderorganization", "デモ製薬株式会社"}});
  insert("patient", {{"S_Num", int64_t{1}}, {"patientinitial", "K.T."}, {"patientsex", "2"}});
  for (int64_t i = 1; i <= 2 * kLargeScale; ++i) {
    insert("medicalhistoryepisode",
           {{"S_Num", i},
            {"patientepisodename", "10022437"},
            {"patientmedicalcomment", "既往歴" + std::to_string(i) + "：睡眠導入剤を頓用。"}});
  }
  // With scale 320, this gives 960 each of reactions, tests and drugs, 1,920 active substances and
  // 960 relatedness rows; with the 640 episodes, four single rows and the summary, that is 6,405
  // rows.
  for (int64_t i = 1; i <= 3 * kLargeScale; ++i) {
    insert("reaction",
           {{"S_Num", i},
            {"primarysourcereaction", "発疹（体幹部から四肢にかけて）" + std::to_string(i)},
            {"reactionmeddrallt", "10037087"},
            {"reactionmeddrapt", "10037087"},
            {"reactionstartdateformat", "102"},
            {"reactionstartdate", "20240405"},
            {"reactionoutcome", "1"}});
    insert("test", {{"S_Num", i},
                    {"testname", "AST"},
                    {"testresult", std::to_string(30 + i % 50)},
                    {"testunit", "IU/L"}});
    insert("drug", {{"S_Num", i},
                    {"drugcharacterization", i == 1 ? "1" : "2"},
                    {"medicinalproduct", "1149019F1"},
                    {"drugdosagetext", "1回60mg 1日3回 毎食後"},
                    {"drugadministrationroute", "048"},
                    {"drugstartdate", "20240401"}});
    // Both substances share the drug's S_Num and differ only in SS_Num.
    for (int64_t s = 1; s <= 2; ++s) {
      insert("activesubstance", {{"S_Num", i},
                                 {"SS_Num", s},
                                 {"activesubstancename", "コルバプロフェン" + std::to_string(s)}});
    }
    insert("drugreactionrelatedness", {{"S_Num", i},
                                       {"SS_Num", int64_t{1}},
                                       {"drugreactionasses", "10037087"},
                                       {"drugresult", "関連あり"}});
  }
  std::string narrative;
  // 320 copies of one CR LF–terminated line, with a closing text appended after the loop.
  for (int i = 0; i < kLargeScale; ++i) {
    narrative +=
        "4月5日、体幹部に発疹が出現し、頭痛を伴った。本剤の投与を中止し経過を観察した。\r\n";
  }
  insert("summary", {{"narrativeincludeclinical", narrative + "以上。"}});
  transaction.Commit();
}

// The small fixture case of the report page tests.
void MakeFixtureCase(BenchCase& bench) {
  // Binary mode passes the script's bytes through unchanged.
  std::ifstream in(test::TestDataDir() + "/forms/fixture_case.sql", std::ios::binary);
  std::stringstream script;
  script << in.rdbuf();
  db::Database(bench.session.DataSource).ExecuteScript(script.str());
  // The ID is set whatever the script did; Version stays the "1" set by BenchCase.
  bench.session.ID = "JP-FIX-0001";
}

// Each iteration runs the whole report job with a fresh notifier. The first failure marks the
// benchmark and leaves the loop, so later iterations are not timed.
void RunReport(benchmark::State& state, const Session& session) {
  for (auto _ : state) {
    RecordingNotifier notifier;
    if (!jobs::Report(jobs::EnvironmentOf(session), jobs::ReportRequestOf(session), notifier)
             .written) {
      state.SkipWithError("the report job failed");
      return;
    }
  }
}

// Each benchmark builds its own BenchCase, so every case gets its own database, and setup stays
// outside the timed loop.
void BM_ReportDemoCase(benchmark::State& state) {
  BenchCase bench;
  if (!ImportDemo(bench)) {
    state.SkipWithError("the demo case could not be imported from data/demo");
    return;
  }
  RunReport(state, bench.session);
}
BENCHMARK(BM_ReportDemoCase)->Unit(benchmark::kMillisecond);

void BM_ReportFixtureCase(benchmark::State& state) {
  BenchCase bench;
  MakeFixtureCase(bench);
  RunReport(state, bench.session);
}
BENCHMARK(BM_ReportFixtureCase)->Unit(benchmark::kMillisecond);

void BM_ReportLargeCase(benchmark::State& state) {
  BenchCase bench;
  MakeLargeCase(bench);
  RunReport(state, bench.session);
}
BENCHMARK(BM_ReportLargeCase)->Unit(benchmark::kMillisecond);

// Gathering alone on an open database, to see what the page writing adds.
void BM_GatherLargeCase(benchmark::State& state) {
  BenchCase bench;
  MakeLargeCase(bench);
  // Opened once, before the loop, so only the gathering is timed.
  db::Database db(bench.session.DataSource);
  for (auto _ : state) {
    // DoNotOptimize keeps the gathered result, so the call is not dropped.
    benchmark::DoNotOptimize(report::GatherReportData(db, bench.session.ID, "1", 2));
  }
}
BENCHMARK(BM_GatherLargeCase)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

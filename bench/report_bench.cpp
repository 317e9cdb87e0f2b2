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
#include "report/forms/output_html.h"
#include "report/forms/report_data.h"
#include "sgml/import.h"
#include "support/test_support.h"

namespace {

using namespace corvane;
namespace fs = std::filesystem;

// A case database with one case in it, and a work folder.
struct BenchCase {
  test::TempDir dir;
  Session session;

  BenchCase() {
    session.DataSource = test::MakeDefaultDatabase(dir.File("case.db"));
    session.AppDir = dir.dir();
    session.TargetDir = dir.dir() + "work/";
    fs::create_directories(session.TargetDir);
    session.Version = "1";
  }
};

// The bundled demo case, imported from its message pair; false when the files are absent.
bool ImportDemo(BenchCase& bench) {
  const auto demo_dir = fs::path(test::TestDataDir()) / ".." / ".." / "data" / "demo";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(demo_dir, ec)) {
    const auto name = entry.path().filename().string();
    if (entry.path().extension() != ".sgm") continue;
    if (name.starts_with("I-")) bench.session.TargetFile = entry.path().string();
    if (name.starts_with("J-")) bench.session.TargetFile2 = entry.path().string();
  }
  if (bench.session.TargetFile.empty()) return false;
  RecordingNotifier notifier;
  const auto result = sgml::SafetyReportImport(bench.session, notifier);
  bench.session.ID = result.id;
  bench.session.Version = result.version;
  return result.stored;
}

// A large case: many reactions, drugs with their sub-rows, tests and histories.
void MakeLargeCase(BenchCase& bench) {
  bench.session.ID = "JP-LARGE-1";
  db::Database db(bench.session.DataSource);
  db::Transaction transaction(db);
  auto insert = [&](const std::string& table,
                    std::vector<std::pair<std::string, db::Param>> cells) {
    cells.emplace_back("ID", bench.session.ID);
    cells.emplace_back("Version", "1");
    db.InsertRow(table, cells);
  };
  insert("safetyreport", {{"safetyreportid", bench.session.ID},
                          {"transmissiondate", "20040105"},
                          {"transmissiondateformat", "102"},
                          {"serious", "1"},
                          {"seriousnessdeath", "1"},
                          {"occurcountry", "JP"}});
  insert("patient", {{"patientinitial", "L.C."},
                     {"patientonsetage", "70"},
                     {"patientonsetageunit", "801"},
                     {"patientsex", "1"}});
  insert("mhlwadminitemsicsr", {{"mhlwadmicsrmhlwcumreporttimes", "1"}});
  insert("mhlwadmicsrcasenum",
         {{"S_Num", int64_t{1}}, {"mhlwadmicsrcasenumclass", "B"}, {"mhlwadmicsrcasenumb", "B-1"}});
  insert("summary", {{"narrativeincludeclinical", std::string(20000, 'n')}});
  for (int64_t i = 1; i <= 200; ++i) {
    insert("reaction", {{"S_Num", i},
                        {"reactionmeddrapt", "PT" + std::to_string(i)},
                        {"reactionmeddrallt", "LLT" + std::to_string(i)},
                        {"reactionmeddraversionpt", "6.1"},
                        {"reactionstartdate", "20031205"},
                        {"reactionstartdateformat", "102"},
                        {"reactionoutcome", std::to_string(i % 6 + 1)}});
    insert("test", {{"S_Num", i},
                    {"testname", "T" + std::to_string(i)},
                    {"testresult", "1.0"},
                    {"testdate", "20031210"},
                    {"testdateformat", "102"}});
    insert("medicalhistoryepisode", {{"S_Num", i}, {"patientepisodename", "H"}});
  }
  for (int64_t i = 1; i <= 100; ++i) {
    insert("drug", {{"S_Num", i},
                    {"drugcharacterization", i % 3 == 0 ? "2" : "1"},
                    {"medicinalproduct", "Drug " + std::to_string(i)},
                    {"drugstartdate", "20031101"},
                    {"drugstartdateformat", "102"},
                    {"obtaindrugcountry", "JP"},
                    {"actiondrug", "1"}});
    for (int64_t j = 1; j <= 3; ++j) {
      insert("activesubstance", {{"S_Num", i}, {"SS_Num", j}, {"activesubstancename", "S"}});
      insert("drugreactionrelatedness", {{"S_Num", i},
                                         {"SS_Num", j},
                                         {"drugreactionasses", "PT" + std::to_string(j)},
                                         {"drugassessmentsource", "医師"},
                                         {"drugresult", "関連あり"}});
    }
  }
  transaction.Commit();
}

// The small fixture case of the report page tests.
void MakeFixtureCase(BenchCase& bench) {
  std::ifstream in(test::TestDataDir() + "/forms/fixture_case.sql", std::ios::binary);
  std::stringstream script;
  script << in.rdbuf();
  db::Database(bench.session.DataSource).ExecuteScript(script.str());
  bench.session.ID = "JP-FIX-0001";
}

void RunReport(benchmark::State& state, const Session& session) {
  for (auto _ : state) {
    RecordingNotifier notifier;
    if (!report::OutPut_html(session, notifier)) {
      state.SkipWithError("the report job failed");
      return;
    }
  }
}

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
  db::Database db(bench.session.DataSource);
  for (auto _ : state) {
    benchmark::DoNotOptimize(report::GatherReportData(db, bench.session.ID, "1", 2));
  }
}
BENCHMARK(BM_GatherLargeCase)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

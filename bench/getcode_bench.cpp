// Code filling over generated dictionaries: the per-value scan (each value reads its dictionary
// from the top) against the job, which reads each dictionary once into an index.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>

#include "codes/code_filling.h"
#include "codes/dictionary.h"
#include "core/paths.h"
#include "core/text_file.h"
#include "jobs/session_jobs.h"
#include "support/test_support.h"

namespace corvane::codes {
namespace {

constexpr int kReactions = 200;  // a preferred and a lowest level term each
constexpr int kDrugs = 100;      // one drug code each: 500 coded values in all
constexpr const char* kCaseId = "JP-BENCH-0001";

std::string MeddraCode(int line) { return std::to_string(10000000 + 7 * line); }
std::string DrugCode(int line) { return fmt::format("{:07d}F1", line); }

// All three files have the code in the first field. pt_j.asc and llt_j.asc separate fields with $,
// and llt's third field repeats the same MedDRA code. 1_sl.dat holds quoted, comma-separated
// fields.
void WriteDictionaries(const std::string& folder, int lines) {
  core::TextWriter pt(folder + "pt_j.asc"), llt(folder + "llt_j.asc"), drugs(folder + "1_sl.dat");
  for (int i = 0; i < lines; ++i) {
    pt.WriteLine(fmt::format("{}$基本語{}$キホンゴ{}$", MeddraCode(i), i, i));
    llt.WriteLine(fmt::format("{}$下層語{}${}$", MeddraCode(i), i, MeddraCode(i)));
    drugs.WriteLine(fmt::format(R"("{}","{}","錠剤","1錠","製薬","試験薬{}錠","20240401")",
                                DrugCode(i), i % 1000, i));
  }
}

// Codes spread over the whole dictionary; one in ten is in no line, so its scan reads it all.
std::string PickCode(std::mt19937& random, int lines, bool drug) {
  const bool absent = random() % 10 == 0;
  const int line = absent ? lines + static_cast<int>(random() % 1000)
                          : static_cast<int>(random() % static_cast<unsigned>(lines));
  return drug ? DrugCode(line) : MeddraCode(line);
}

void WriteCase(const std::string& database, int lines) {
  db::Database db(database);
  db::Transaction transaction(db);
  // The fixed seed gives the same codes every time a case of a given size is written.
  std::mt19937 random(20240401);
  for (int i = 1; i <= kReactions; ++i) {
    db.InsertRow("reaction", {{"ID", kCaseId},
                              {"Version", "1"},
                              {"S_Num", int64_t{i}},
                              {"reactionmeddrapt", PickCode(random, lines, false)},
                              {"reactionmeddrallt", PickCode(random, lines, false)}});
  }
  for (int i = 1; i <= kDrugs; ++i) {
    db.InsertRow("drug", {{"ID", kCaseId},
                          {"Version", "1"},
                          {"S_Num", int64_t{i}},
                          {"medicinalproduct", PickCode(random, lines, true)}});
  }
  transaction.Commit();
}

// DataSource is the working copy work.db, which ResetCase overwrites; the dictionaries are read
// from the same folder.
Session BenchSession(const std::string& folder) {
  Session session;
  session.DataSource = folder + "work.db";
  session.CodeDir = folder;
  session.ID = std::string(kCaseId);
  session.OutputPattern = std::string("1");
  return session;
}

// A folder with the dictionaries, the unfilled case database and a session on a working copy.
struct Setting {
  test::TempDir dir;
  std::string pristine;
  Session session;

  // session is built from dir in the initializer list. This works only because dir is declared
  // before session, and members are built in declaration order.
  explicit Setting(int lines) : session(BenchSession(dir.dir())) {
    WriteDictionaries(session.CodeDir, lines);
    pristine = test::MakeDefaultDatabase(dir.File("pristine.db"));
    WriteCase(pristine, lines);
  }

  // Filling writes to the case database, so each run first copies the unfilled pristine database
  // over the working copy.
  void ResetCase() const {
    std::filesystem::copy_file(pristine, session.DataSource,
                               std::filesystem::copy_options::overwrite_existing);
  }
};

// Each line count builds its Setting once, on first use, and keeps it for the process. This
// matters because building one writes all three dictionaries. BM_PerValueScan and BM_IndexedJob at
// 100000 share one Setting.
const Setting& SettingFor(int lines) {
  static std::map<int, std::unique_ptr<Setting>> settings;
  auto& setting = settings[lines];
  if (!setting) setting = std::make_unique<Setting>(lines);
  return *setting;
}

// The per-value scan, run in one transaction like the job.
void FillByScanning(const Session& session) {
  db::Database db(session.DataSource);
  db::Transaction transaction(db);
  // Each lookup opens the dictionary and reads it from the top until it finds the code. An absent
  // code reads the whole file. The kNoSuchCode result becomes nullopt, which tells FillCaseCodes
  // the code was not found.
  const CodeLookup scan = [&session](std::string_view file_name, DictionaryLayout layout,
                                     std::string_view code) {
    const auto path = core::JoinPath(session.CodeDir, std::string(file_name));
    const auto name = layout == DictionaryLayout::kMeddra
                          ? ReadMeddraTermName(std::string(code), path)
                          : ReadDrugCodeName(std::string(code), path);
    return name == kNoSuchCode ? std::nullopt : std::optional<std::string>(name);
  };
  // FillCaseCodes gets the case key and output pattern, and calls scan for each coded value it
  // fills.
  FillCaseCodes(db, {session.ID, session.Version, session.OutputPattern}, scan);
  transaction.Commit();
}

// The two reaction columns come first, then the drug values, each ordered by S_Num. This lets two
// fillings of the same case be compared row by row.
std::vector<db::Row> FilledValues(const Session& session) {
  db::Database db(session.DataSource);
  auto rows = db.Query("SELECT reactionmeddrapt, reactionmeddrallt FROM reaction ORDER BY S_Num");
  for (auto& row : db.Query("SELECT medicinalproduct FROM drug ORDER BY S_Num")) {
    rows.push_back(std::move(row));
  }
  return rows;
}

bool RunJob(const Session& session, Notifier& notifier) {
  return jobs::GetCode(jobs::EnvironmentOf(session), jobs::GetCodeRequestOf(session), notifier)
      .done;
}

// Rows are compared position by position. Both sides come from the same two queries, so rows at
// one index have the same columns.
bool SameValues(const std::vector<db::Row>& a, const std::vector<db::Row>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    for (size_t j = 0; j < a[i].size(); ++j) {
      if (a[i][j] != b[i][j]) return false;
    }
  }
  return true;
}

void BM_IndexedJob(benchmark::State& state) {
  const auto& setting = SettingFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Copying the pristine database and making the notifier are kept out of the timed part.
    state.PauseTiming();
    setting.ResetCase();
    RecordingNotifier notifier;
    state.ResumeTiming();
    if (!RunJob(setting.session, notifier)) state.SkipWithError(notifier.Failures()[0].c_str());
  }
  // 200 reactions with two codes each plus 100 drugs: 500 values per run.
  state.counters["values"] = kReactions * 2 + kDrugs;
}

void BM_PerValueScan(benchmark::State& state) {
  const auto& setting = SettingFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    setting.ResetCase();
    state.ResumeTiming();
    FillByScanning(setting.session);
  }
  // Both ways must give the same names.
  const auto scanned = FilledValues(setting.session);
  // The working copy now holds the scan's result. It is reset so the job fills the same unfilled
  // case before the two are compared.
  setting.ResetCase();
  RecordingNotifier notifier;
  RunJob(setting.session, notifier);
  if (!SameValues(scanned, FilledValues(setting.session))) {
    state.SkipWithError("the scan and the index gave different names");
  }
  state.counters["values"] = kReactions * 2 + kDrugs;
}

// The scan runs once, at 100000 lines only: each of its 500 values reads a dictionary from the
// top.
BENCHMARK(BM_PerValueScan)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
// The job runs over dictionary sizes from 1000 to 200000 lines, to show how its time grows with
// dictionary size.
BENCHMARK(BM_IndexedJob)
    ->Arg(1000)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane::codes

BENCHMARK_MAIN();

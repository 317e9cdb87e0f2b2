// Code filling of 500 coded values from three 200,000-line dictionaries, against reading and
// splitting the dictionary files once; and the job's peak heap memory against the
// dictionaries' size. Goals: within 2x of the floor in time, at most 1.5x in memory.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string_view>

#include "core/notifier.h"
#include "core/text_file.h"
#include "db/database.h"
#include "jobs/session_jobs.h"
#include "support/heap_peak.h"
#include "support/paired_run.h"
#include "support/test_support.h"

namespace corvane::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kDictionaryLines = 200000;
constexpr int kReactions = 200;  // a preferred and a lowest level term each
constexpr int kDrugs = 100;      // one drug code each: 500 coded values in all
constexpr const char* kCaseId = "JP-BENCH-0001";
constexpr const char* kDictionaries[] = {"pt_j.asc", "llt_j.asc", "1_sl.dat"};

std::string MeddraCode(int line) { return std::to_string(10000000 + 7 * line); }
std::string DrugCode(int line) { return fmt::format("{:07d}F1", line); }

void WriteDictionaries(const std::string& folder) {
  core::TextWriter pt(folder + "pt_j.asc"), llt(folder + "llt_j.asc"), drugs(folder + "1_sl.dat");
  for (int i = 0; i < kDictionaryLines; ++i) {
    pt.WriteLine(fmt::format("{}$基本語{}$キホンゴ{}$", MeddraCode(i), i, i));
    llt.WriteLine(fmt::format("{}$下層語{}${}$", MeddraCode(i), i, MeddraCode(i)));
    drugs.WriteLine(fmt::format(R"("{}","{}","錠剤","1錠","製薬","試験薬{}錠","20240401")",
                                DrugCode(i), i % 1000, i));
  }
}

// Codes spread over the whole dictionary; one in ten is in no line.
std::string PickCode(std::mt19937& random, bool drug) {
  const bool absent = random() % 10 == 0;
  const int line = absent ? kDictionaryLines + static_cast<int>(random() % 1000)
                          : static_cast<int>(random() % kDictionaryLines);
  return drug ? DrugCode(line) : MeddraCode(line);
}

void WriteCase(const std::string& database) {
  db::Database db(database);
  db::Transaction transaction(db);
  std::mt19937 random(20240401);
  for (int i = 1; i <= kReactions; ++i) {
    db.InsertRow("reaction", {{"ID", kCaseId},
                              {"Version", "1"},
                              {"S_Num", int64_t{i}},
                              {"reactionmeddrapt", PickCode(random, false)},
                              {"reactionmeddrallt", PickCode(random, false)}});
  }
  for (int i = 1; i <= kDrugs; ++i) {
    db.InsertRow("drug", {{"ID", kCaseId},
                          {"Version", "1"},
                          {"S_Num", int64_t{i}},
                          {"medicinalproduct", PickCode(random, true)}});
  }
  transaction.Commit();
}

// The dictionaries, the unfilled case database and a session on a working copy of it.
struct Setting {
  test::TempDir dir;
  std::string pristine;
  Session session;

  Setting() {
    session.CodeDir = dir.dir();
    session.DataSource = dir.File("work.db");
    session.ID = kCaseId;
    session.OutputPattern = "1";
    WriteDictionaries(session.CodeDir);
    pristine = test::MakeDefaultDatabase(dir.File("pristine.db"));
    WriteCase(pristine);
  }
  void ResetCase() const {
    fs::copy_file(pristine, session.DataSource, fs::copy_options::overwrite_existing);
  }
  size_t DictionaryBytes() const {
    size_t bytes = 0;
    for (const char* name : kDictionaries) bytes += fs::file_size(dir.File(name));
    return bytes;
  }
};

const Setting& SharedSetting() {
  static const Setting setting;
  return setting;
}

// The floor: each file read whole, split into lines and each line into its fields.
size_t SplitFields(const std::string& path, char separator) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(fs::file_size(path), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  size_t fields = 0;
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const auto end = std::min(rest.find('\n'), rest.size());
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    for (auto at = line.find(separator); at != std::string_view::npos;
         at = line.find(separator, at + 1)) {
      ++fields;
    }
  }
  return fields;
}

size_t ReadDictionaries(const Setting& setting) {
  size_t fields = 0;
  for (const char* name : kDictionaries) {
    fields += SplitFields(setting.dir.File(name), name[0] == '1' ? ',' : '$');
  }
  return fields;
}

bool RunJob(const Setting& setting) {
  RecordingNotifier notifier;
  return jobs::GetCode(jobs::EnvironmentOf(setting.session),
                       jobs::GetCodeRequestOf(setting.session), notifier)
      .done;
}

void BM_CodeFillingAgainstFloor(benchmark::State& state) {
  const auto& setting = SharedSetting();
  bool failed = false;
  RunPaired(
      state, [&] { benchmark::DoNotOptimize(ReadDictionaries(setting)); },
      [&] { failed = failed || !RunJob(setting); }, [&] { setting.ResetCase(); });
  if (failed) state.SkipWithError("the code filling failed");
}
BENCHMARK(BM_CodeFillingAgainstFloor)->UseManualTime()->Unit(benchmark::kMillisecond);

// One run is enough: the count of live bytes is exact and the same from run to run.
void BM_CodeFillingMemory(benchmark::State& state) {
  const auto& setting = SharedSetting();
  size_t peak = 0;
  for (auto _ : state) {
    setting.ResetCase();
    peak = PeakHeapBytes([&] { RunJob(setting); });
  }
  const auto dictionaries = static_cast<double>(setting.DictionaryBytes());
  state.counters["dictionaries_MB"] = dictionaries / 1e6;
  state.counters["peak_heap_MB"] = static_cast<double>(peak) / 1e6;
  state.counters["ratio"] = static_cast<double>(peak) / dictionaries;
}
BENCHMARK(BM_CodeFillingMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane::bench

BENCHMARK_MAIN();

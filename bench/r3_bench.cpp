// E2B(R3) speed against its floors. Import: parsing the same bytes into a libxml2 tree and
// inserting the same rows (through the same row store) in one transaction. Export: reading the
// case's rows and writing the same number of bytes through the same safe save. Each iteration
// runs the job and its floor one after the other; the counters are the medians of their CPU
// times (user + system of the process) and of their wall times, with the ratios of the medians.
// The import runs at three sizes: a flat import_MBps says it grows linearly with the message.
// The floors stay out of line, so that an instruction profile can collect them alone
// (valgrind --tool=callgrind --toggle-collect='*ImportFloor*').
#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "core/notifier.h"
#include "core/save_file.h"
#include "core/session.h"
#include "db/database.h"
#include "jobs/session_jobs.h"
#include "r3/case_store.h"
#include "r3/converter.h"
#include "support/paired_run.h"
#include "support/test_support.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

class QuietNotifier : public Notifier {
 public:
  void Message(const std::string&) override {}
  void Failure(const std::string& text) override { failures += text; }
  std::string failures;
};

// A case with `scale` reactions, tests and history episodes; about 2.8 KB per unit in R3.
r3::R2Case MakeCase(int scale) {
  r3::R2Case r2;
  auto& head = r2.Add("ichicsrmessageheader");
  head.Set("messagetype", "ichicsr");
  head.Set("messagenumb", "BENCH-R3");
  head.Set("messagesenderidentifier", "BENCH");
  head.Set("messagereceiveridentifier", "PMDA");
  auto& report = r2.Add("safetyreport");
  report.Set("safetyreportid", "JP-R3-BENCH");
  report.Set("primarysourcecountry", "JP");
  report.Set("transmissiondateformat", "102");
  report.Set("transmissiondate", "20240415");
  report.Set("reporttype", "1");
  report.Set("serious", "1");
  report.Set("seriousnesshospitalization", "1");
  report.Set("companynumb", "JP-R3-BENCH");
  r2.Add("primarysource").Set("reporterfamilyname", "山田");
  r2.Add("sender").Set("senderorganization", "デモ製薬株式会社");
  auto& patient = r2.Add("patient");
  patient.Set("patientinitial", "K.T.");
  patient.Set("patientsex", "2");
  for (int i = 1; i <= scale; ++i) {
    auto& history = r2.Add("medicalhistoryepisode", 1, i);
    history.Set("patientepisodenamemeddraversion", "26.0");
    history.Set("patientepisodename", "10022437");
    history.Set("patientmedicalcomment", "既往歴" + std::to_string(i) + "：睡眠導入剤を頓用。");
    auto& reaction = r2.Add("reaction", 1, i);
    reaction.Set("primarysourcereaction", "発疹（体幹部から四肢にかけて）" + std::to_string(i));
    reaction.Set("reactionmeddraversionllt", "26.0");
    reaction.Set("reactionmeddrallt", std::to_string(10000000 + i));
    reaction.Set("reactionstartdateformat", "102");
    reaction.Set("reactionstartdate", "20240405");
    reaction.Set("reactionoutcome", "1");
    auto& test = r2.Add("test", 1, i);
    test.Set("testdateformat", "102");
    test.Set("testdate", "20240406");
    test.Set("testname", "AST");
    test.Set("testresult", std::to_string(30 + i % 50));
    test.Set("testunit", "IU/L");
  }
  auto& drug = r2.Add("drug", 1, 1);
  drug.Set("drugcharacterization", "1");
  drug.Set("medicinalproduct", "1149019F1");
  return r2;
}

class Bench {
 public:
  Bench() {
    test::MakeDefaultDatabase(dir_.File("template.db"));
    fs::create_directories(dir_.File("work"));
  }
  // The R3 message of a case of `scale` units, written once.
  std::string Message(int scale) {
    const auto path = dir_.File("r3-" + std::to_string(scale) + ".xml");
    if (!fs::exists(path)) {
      test::WriteBytes(path, r3::WriteR3(MakeCase(scale), {}, {.batch_number = {},
                                                                .sender = {},
                                                                .receiver = {},
                                                                .creation_time = "20240415120000"})
                                 .bytes);
    }
    return path;
  }
  std::string FreshDatabase() {
    const auto path = dir_.File("case.db");
    fs::copy_file(dir_.File("template.db"), path, fs::copy_options::overwrite_existing);
    return path;
  }
  jobs::Environment Environment() { return {FreshDatabase(), dir_.dir(), kDefaultLockWaitMs}; }
  std::string work_dir() const { return dir_.File("work") + "/"; }

 private:
  test::TempDir dir_;
};

Bench& Shared() {
  static Bench bench;
  return bench;
}

double Median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// CPU and wall seconds of each run of a job and of its floor.
class PairedTimes {
 public:
  template <class Work>
  void Job(Work&& work) {
    Time(work, job_cpu_, job_wall_);
  }
  template <class Work>
  void Floor(Work&& work) {
    Time(work, floor_cpu_, floor_wall_);
  }
  // Counters <job>_cpu_ms, floor_cpu_ms, cpu_ratio, <job>_wall_ms, floor_wall_ms, wall_ratio
  // and, for `megabytes` of message, <job>_MBps and floor_MBps by CPU time.
  void Report(benchmark::State& state, const std::string& job, double megabytes) const {
    if (job_cpu_.empty() || floor_cpu_.empty()) return;
    const double job_cpu = Median(job_cpu_), floor_cpu = Median(floor_cpu_);
    const double job_wall = Median(job_wall_), floor_wall = Median(floor_wall_);
    state.counters["MB"] = megabytes;
    state.counters[job + "_cpu_ms"] = job_cpu * 1e3;
    state.counters["floor_cpu_ms"] = floor_cpu * 1e3;
    state.counters["cpu_ratio"] = job_cpu / floor_cpu;
    state.counters[job + "_wall_ms"] = job_wall * 1e3;
    state.counters["floor_wall_ms"] = floor_wall * 1e3;
    state.counters["wall_ratio"] = job_wall / floor_wall;
    state.counters[job + "_MBps"] = megabytes / job_cpu;
    state.counters["floor_MBps"] = megabytes / floor_cpu;
  }

 private:
  template <class Work>
  static void Time(Work& work, std::vector<double>& cpu, std::vector<double>& wall) {
    const double cpu_start = bench::ProcessCpuSeconds();
    const auto wall_start = std::chrono::steady_clock::now();
    work();
    wall.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count());
    cpu.push_back(bench::ProcessCpuSeconds() - cpu_start);
  }

  std::vector<double> job_cpu_, floor_cpu_, job_wall_, floor_wall_;
};

bool Import(const jobs::Environment& environment, const std::string& message) {
  QuietNotifier notifier;
  return jobs::Import(environment, {.icsr_file = message, .jitem_file = {}, .version = {},
                                    .key_found = {}},
                      notifier)
      .stored;
}

// The libxml2 tree of the message, then the same rows and kept items in one transaction.
[[gnu::noinline]] void ImportFloor(const std::string& data_source, const std::string& bytes,
                                   const r3::R3Case& rows) {
  xmlDocPtr doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                XML_PARSE_NONET);
  benchmark::DoNotOptimize(doc);
  xmlFreeDoc(doc);
  db::Database db(data_source);
  db::Transaction transaction(db);
  r3::StoreCase(db, rows.r2, rows.id, "1");
  r3::StoreKept(db, rows.kept, rows.id, "1");
  transaction.Commit();
}

void BM_R3ImportAgainstFloor(benchmark::State& state) {
  const auto message = Shared().Message(static_cast<int>(state.range(0)));
  const auto bytes = test::ReadBytes(message);
  const auto rows = r3::ReadR3Batch(bytes, message).front();
  PairedTimes times;
  for (auto _ : state) {
    const auto environment = Shared().Environment();
    times.Job([&] {
      if (!Import(environment, message)) state.SkipWithError("import failed");
    });
    const auto data_source = Shared().FreshDatabase();
    times.Floor([&] { ImportFloor(data_source, bytes, rows); });
  }
  times.Report(state, "import", static_cast<double>(bytes.size()) / 1e6);
}

// Reading the case's rows, then as many bytes as the export writes through the same save.
[[gnu::noinline]] void ExportFloor(const std::string& data_source, const std::string& path,
                                   size_t size) {
  db::Database db(data_source);
  const auto r2 = r3::LoadCase(db, "JP-R3-BENCH", "1");
  const auto kept = r3::LoadKept(db, "JP-R3-BENCH", "1");
  benchmark::DoNotOptimize(kept);
  core::SaveFile file(path, core::Encoding::kUtf8);
  file.writer().Write(std::string(size, 'x'));
  file.Commit();
}

void BM_R3ExportAgainstFloor(benchmark::State& state) {
  const auto message = Shared().Message(static_cast<int>(state.range(0)));
  const auto environment = Shared().Environment();
  if (!Import(environment, message)) state.SkipWithError("import failed");
  jobs::ExportRequest request{.key = {"JP-R3-BENCH", "1"},
                              .work_dir = Shared().work_dir(),
                              .input_files = {},
                              .r3 = true,
                              .r3_naming = {}};
  PairedTimes times;
  size_t size = 0;
  for (auto _ : state) {
    QuietNotifier notifier;
    jobs::ExportResult result;
    times.Job([&] { result = jobs::Export(environment, request, notifier); });
    if (!result.written) {
      state.SkipWithError(notifier.failures.c_str());
      break;
    }
    size = fs::file_size(result.icsr_file);
    const std::string floor_file = Shared().work_dir() + "floor.xml";
    times.Floor([&] { ExportFloor(environment.data_source, floor_file, size); });
  }
  times.Report(state, "export", static_cast<double>(size) / 1e6);
}

constexpr int kFourMegabytes = 1440;  // units for a message of about 4 MB (2.8 KB a unit)

BENCHMARK(BM_R3ImportAgainstFloor)
    ->Arg(kFourMegabytes / 4)
    ->Arg(kFourMegabytes / 2)
    ->Arg(kFourMegabytes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);
BENCHMARK(BM_R3ExportAgainstFloor)
    ->Arg(kFourMegabytes / 4)
    ->Arg(kFourMegabytes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);

}  // namespace
}  // namespace corvane

BENCHMARK_MAIN();

// Import speed against its floor: parsing the same bytes with libxml2's reader and inserting the
// same rows in one transaction. The import must stay within 1.3 times the floor and grow
// linearly; BM_ImportAgainstFloor times both in the same run and prints the ratio. A message of
// many reports must cost the same per case at any size.
#include <benchmark/benchmark.h>
#include <libxml/xmlreader.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/notifier.h"
#include "core/session.h"
#include "core/text_codec.h"
#include "core/text_file.h"
#include "db/database.h"
#include "jobs/session_jobs.h"
#include "support/test_support.h"
#include "bench_case.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

using Cells = std::vector<std::pair<std::string, db::Param>>;
using StoredRow = std::pair<std::string, Cells>;

// Everything one imported case stored, as cells for InsertRow.
std::vector<StoredRow> StoredRows(db::Database& db) {
  // The table names come from TC_elements and TC_MHLW_elements, and every row of each table is
  // read with SELECT *. The result holds every row in the database, so it stands for one case only
  // when the database holds just that case, as RowsOf ensures.
  std::vector<StoredRow> rows;
  for (const auto& definition : db.Query("SELECT name FROM TC_elements UNION ALL "
                                         "SELECT name FROM TC_MHLW_elements")) {
    const auto table = definition.Text("name");
    // The table name is read from the database, so it is quoted before it goes into the SQL.
    for (const auto& row : db.Query("SELECT * FROM " + db::Database::Quote(table))) {
      Cells cells;
      for (size_t i = 0; i < row.size(); ++i) {
        // Null columns are left out, so the copied rows carry only the cells the import actually
        // set.
        if (row[i]) cells.emplace_back(row.name(i), *row[i]);
      }
      rows.emplace_back(table, std::move(cells));
    }
  }
  return rows;
}

// A program folder with a template database and messages, shared by the benchmarks.
class Bench {
 public:
  // The template database is built once. Every fresh database is a copy of it, which is cheaper
  // than building a new default database each run.
  Bench() { test::MakeDefaultDatabase(dir_.File("template.db")); }

  // The message goes to <id>.sgm in the shared folder. Writing the same id again replaces the
  // file.
  std::string WriteCase(const std::string& id, int scale) {
    const auto path = dir_.File(id + ".sgm");
    test::WriteBytes(path, MakeCase(id, scale));
    return path;
  }
  // A fresh, empty case database for one timed run.
  std::string FreshDatabase() {
    // Every call copies to the same case.db, so each call replaces the database an earlier call
    // returned.
    const auto path = dir_.File("case.db");
    fs::copy_file(dir_.File("template.db"), path, fs::copy_options::overwrite_existing);
    return path;
  }
  Session MakeSession() {
    Session session;
    session.AppDir = dir_.dir();
    session.DataSource = FreshDatabase();
    return session;
  }
  // The message is imported into a fresh database and every stored row is read back. These rows
  // are what the floor inserts, so the floor writes exactly what the import wrote. A failed import
  // throws rather than giving the floor an empty set.
  std::vector<StoredRow> RowsOf(const std::string& message) {
    Session session = MakeSession();
    session.TargetFile = message;
    RecordingNotifier notifier;
    if (!jobs::Import(jobs::EnvironmentOf(session), jobs::ImportRequestOf(session), notifier)
             .stored)
      throw std::runtime_error("import");
    db::Database db(session.DataSource);
    return StoredRows(db);
  }

 private:
  test::TempDir dir_;
};

// A function-local static, so every benchmark in the process shares one folder and template.
Bench& Shared() {
  static Bench bench;
  return bench;
}

bool Import(Session& session, const std::string& message) {
  RecordingNotifier notifier;
  session.TargetFile = message;
  return jobs::Import(jobs::EnvironmentOf(session), jobs::ImportRequestOf(session), notifier)
      .stored;
}

// Every node of the message through libxml2's reader, the bytes decoded first as the import does.
void ParseWithLibxml2(const std::string& message) {
  // The import's work includes decoding from CP932, so the floor pays for it too.
  // XML_PARSE_IGNORE_ENC makes libxml2 take the bytes as the UTF-8 passed here rather than the
  // encoding the declaration names, and XML_PARSE_NONET forbids network access.
  const auto text = core::DecodeToUtf8(test::ReadBytes(message), core::Encoding::kCp932);
  xmlTextReaderPtr reader = xmlReaderForMemory(text.data(), static_cast<int>(text.size()), nullptr,
                                               "UTF-8", XML_PARSE_NONET | XML_PARSE_IGNORE_ENC);
  size_t nodes = 0;
  while (xmlTextReaderRead(reader) == 1) nodes += xmlTextReaderNodeType(reader) != 0;
  xmlFreeTextReader(reader);
  // DoNotOptimize keeps the node count, so the read loop cannot be dropped.
  benchmark::DoNotOptimize(nodes);
}

// Parsing the message, then the same rows in one transaction.
void Floor(const std::string& data_source, const std::string& message,
           const std::vector<StoredRow>& rows) {
  db::Database db(data_source);
  ParseWithLibxml2(message);
  db::Transaction transaction(db);
  // Each InsertRow builds its INSERT text again from the row's table and columns.
  for (const auto& [table, cells] : rows) db.InsertRow(table, cells);
  transaction.Commit();
}

// The same floor with each INSERT text made once per table and column set, as the import does;
// InsertRow above rebuilds and checks it for every row.
void FloorPrepared(const std::string& data_source, const std::string& message,
                   const std::vector<StoredRow>& rows) {
  db::Database db(data_source);
  ParseWithLibxml2(message);
  db::Transaction transaction(db);
  // The key is the table together with its exact column list. Rows of one table that differ in
  // their non-null columns get separate statements. For example, reaction rows with and without
  // reactionoutcome get two texts.
  std::map<std::pair<std::string, std::vector<std::string>>, std::string> inserts;
  std::vector<std::string> columns;
  db::Params params;
  for (const auto& [table, cells] : rows) {
    columns.clear();
    params.clear();
    for (const auto& [column, value] : cells) {
      columns.push_back(column);
      params.push_back(value);
    }
    // operator[] adds an empty text the first time a key is seen, and that empty text is the
    // signal to build it.
    auto& sql = inserts[{table, columns}];
    if (sql.empty()) {
      std::string names, marks;
      for (const auto& column : columns) {
        names += (names.empty() ? "" : ", ") + db::Database::Quote(column);
        marks += marks.empty() ? "?" : ", ?";
      }
      // For table reaction with columns ID and Version, this gives INSERT INTO reaction (ID,
      // Version) VALUES (?, ?), with the names quoted.
      sql = "INSERT INTO " + db::Database::Quote(table) + " (" + names + ") VALUES (" + marks + ")";
    }
    db.Execute(sql, params);
  }
  transaction.Commit();
}

// The scale for BM_ImportLargeCase; BM_ImportAgainstFloor uses 3.5 times it, 1120.
constexpr int kLargeScale = 320;  // about 1.15 MB

void BM_ImportLargeCase(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  // The message is written once, before timing. The id carries the scale, so each scale has its
  // own file.
  const auto message = Shared().WriteCase("JP-LARGE-" + std::to_string(scale), scale);
  for (auto _ : state) {
    state.PauseTiming();
    // Making a session copies the template database, so it is kept out of the timed part.
    Session session = Shared().MakeSession();
    state.ResumeTiming();
    if (!Import(session, message)) state.SkipWithError("import failed");
  }
  // Iterations times file size gives the bytes-per-second figure Google Benchmark reports.
  state.SetBytesProcessed(state.iterations() * fs::file_size(message));
  state.counters["MB"] = static_cast<double>(fs::file_size(message)) / 1e6;
}

void BM_FloorLargeCase(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  const auto message = Shared().WriteCase("JP-LARGE-" + std::to_string(scale), scale);
  // The reference import is run once, outside the loop, so its rows are ready for every timed
  // floor.
  const auto rows = Shared().RowsOf(message);
  for (auto _ : state) {
    state.PauseTiming();
    const auto data_source = Shared().FreshDatabase();
    state.ResumeTiming();
    Floor(data_source, message, rows);
  }
  state.SetBytesProcessed(state.iterations() * fs::file_size(message));
  state.counters["rows"] = static_cast<double>(rows.size());
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// CPU seconds of the whole process: on a shared machine wall time mostly measures the neighbours.
double CpuSeconds() {
  // CLOCK_PROCESS_CPUTIME_ID counts the CPU time of every thread in the process, so it also counts
  // any work the libraries do on other threads.
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The 4 MB message imported and its floor run alternately, in the same run; the counters give
// the medians' ratio, of wall time and of CPU time.
void BM_ImportAgainstFloor(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  // 1120 is the argument registered below.
  const auto message = Shared().WriteCase("JP-RATIO-" + std::to_string(scale), scale);
  const auto rows = Shared().RowsOf(message);
  std::vector<double> imports, floors, import_cpu, floor_cpu, prepared_cpu;
  for (auto _ : state) {
    Session session = Shared().MakeSession();
    // Each iteration times the import, then the floor, then the prepared floor, one after another.
    // This way a slow spell on the machine hits all three alike.
    auto start = std::chrono::steady_clock::now();
    double cpu = CpuSeconds();
    if (!Import(session, message)) state.SkipWithError("import failed");
    import_cpu.push_back(CpuSeconds() - cpu);
    imports.push_back(Seconds(start));
    // The fresh copy replaces case.db, the database the import just wrote, so the floor starts
    // from the same empty template.
    const auto data_source = Shared().FreshDatabase();
    start = std::chrono::steady_clock::now();
    cpu = CpuSeconds();
    Floor(data_source, message, rows);
    floor_cpu.push_back(CpuSeconds() - cpu);
    floors.push_back(Seconds(start));
    // The prepared floor is measured only in CPU time, so no wall time is taken here.
    const auto prepared_source = Shared().FreshDatabase();
    cpu = CpuSeconds();
    FloorPrepared(prepared_source, message, rows);
    prepared_cpu.push_back(CpuSeconds() - cpu);
  }
  // v is a copy, so nth_element does not reorder the samples. With the nine registered iterations,
  // index 4 is the fifth smallest, the true median.
  const auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  state.counters["MB"] = static_cast<double>(fs::file_size(message)) / 1e6;
  state.counters["rows"] = static_cast<double>(rows.size());
  state.counters["import_ms"] = median(imports) * 1e3;
  state.counters["floor_ms"] = median(floors) * 1e3;
  // For example, an import median of 120 ms against a floor median of 100 ms gives 1.2, inside the
  // 1.3 goal.
  state.counters["ratio"] = median(imports) / median(floors);
  state.counters["import_cpu_ms"] = median(import_cpu) * 1e3;
  state.counters["floor_cpu_ms"] = median(floor_cpu) * 1e3;
  state.counters["cpu_ratio"] = median(import_cpu) / median(floor_cpu);
  state.counters["prepared_floor_cpu_ms"] = median(prepared_cpu) * 1e3;
  state.counters["cpu_ratio_prepared"] = median(import_cpu) / median(prepared_cpu);
}

// One message of `reports` reports, each a case; the counter gives the cost per case.
void BM_ImportMessageOfManyReports(benchmark::State& state) {
  const int reports = static_cast<int>(state.range(0));
  // One message is built from a single header, then each generated case's safetyreport element.
  std::string utf8 =
      "<ichicsr lang=\"ja\">\n<ichicsrmessageheader>\n"
      "<messagetype>ichicsr</messagetype>\n</ichicsrmessageheader>\n";
  for (int i = 0; i < reports; ++i) {
    auto one =
        core::DecodeToUtf8(MakeCase("JP-MANY-" + std::to_string(i), 1), core::Encoding::kCp932);
    // The cut runs from the first <safetyreport> to the end of the last </safetyreport>. Each
    // case's report body is kept whole and its own header is left out.
    const auto first = one.find("<safetyreport>");
    const auto last = one.rfind("</safetyreport>") + std::string("</safetyreport>").size();
    utf8 += one.substr(first, last - first) + "\n";
  }
  utf8 += "</ichicsr>\n";
  // WriteCase supplies the JP-MANY.sgm path, and its contents are then replaced by the combined
  // message, encoded back to CP932.
  const auto message = Shared().WriteCase("JP-MANY", 1);
  test::WriteBytes(message, core::EncodeFromUtf8(utf8, core::Encoding::kCp932));
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Session session = Shared().MakeSession();
    state.ResumeTiming();
    // Only the import is timed, accumulated by hand across iterations for the per-case counter.
    const auto start = std::chrono::steady_clock::now();
    if (!Import(session, message)) state.SkipWithError("import failed");
    seconds += Seconds(start);
  }
  // Total seconds, divided by iterations and by reports. For example, 6 s over 3 iterations of
  // 1000 reports is 2 ms per case.
  state.counters["ms_per_case"] =
      seconds * 1e3 / static_cast<double>(state.iterations()) / static_cast<double>(reports);
}

constexpr int kBatch = 1000;

// Each of the 1000 scale-1 messages has its own case id, JP-BATCH-0 to JP-BATCH-999.
std::vector<std::string> BatchMessages() {
  std::vector<std::string> messages;
  for (int i = 0; i < kBatch; ++i) {
    messages.push_back(Shared().WriteCase("JP-BATCH-" + std::to_string(i), 1));
  }
  return messages;
}

void BM_ImportBatchOf1000(benchmark::State& state) {
  const auto messages = BatchMessages();
  for (auto _ : state) {
    state.PauseTiming();
    // One session, and so one database, takes all 1000 imports, so the database grows over the
    // batch as it would in a long import session.
    Session session = Shared().MakeSession();
    state.ResumeTiming();
    for (const auto& message : messages) {
      if (!Import(session, message)) state.SkipWithError("import failed");
    }
  }
  state.counters["KB_per_case"] = static_cast<double>(fs::file_size(messages[0])) / 1e3;
}

void BM_FloorBatchOf1000(benchmark::State& state) {
  const auto messages = BatchMessages();
  // The rows are taken from the first message only. They stand for every message of the batch,
  // since all are generated at scale 1.
  auto rows = Shared().RowsOf(messages[0]);
  for (auto _ : state) {
    state.PauseTiming();
    const auto data_source = Shared().FreshDatabase();
    state.ResumeTiming();
    for (int i = 0; i < kBatch; ++i) {
      // The first cell of every row is set to the i-th message's id, so each of the 1000 copies
      // differs from the others in that cell.
      for (auto& [table, cells] : rows) cells[0].second = "JP-BATCH-" + std::to_string(i);
      // Floor opens the database and parses once per message, as each Import does, so the
      // per-message costs match.
      Floor(data_source, messages[i], rows);
    }
  }
}

// Scales of 80, 160, 320 and 640 double the message at each step, to check that import time grows
// linearly.
BENCHMARK(BM_ImportLargeCase)
    ->Arg(kLargeScale / 4)
    ->Arg(kLargeScale / 2)
    ->Arg(kLargeScale)
    ->Arg(kLargeScale * 2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorLargeCase)
    ->Arg(kLargeScale / 4)
    ->Arg(kLargeScale / 2)
    ->Arg(kLargeScale)
    ->Arg(kLargeScale * 2)
    ->Unit(benchmark::kMillisecond);
// Nine iterations of the roughly 4 MB message give the medians above a well-defined middle sample.
BENCHMARK(BM_ImportAgainstFloor)
    ->Arg(kLargeScale * 7 / 2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);
BENCHMARK(BM_ImportMessageOfManyReports)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_ImportBatchOf1000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FloorBatchOf1000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace corvane

BENCHMARK_MAIN();

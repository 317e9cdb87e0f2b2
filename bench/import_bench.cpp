// Import speed against its floor: reading and decoding the same message and inserting the same
// rows in one transaction. The import copies the staging text through files once per group, so
// it costs more than the floor, but it must stay within a small factor and grow linearly.
#include <benchmark/benchmark.h>

#include <filesystem>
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
  std::vector<StoredRow> rows;
  for (const auto& definition : db.Query("SELECT name FROM TC_elements UNION ALL "
                                         "SELECT name FROM TC_MHLW_elements")) {
    const auto table = definition.Text("name");
    for (const auto& row : db.Query("SELECT * FROM " + db::Database::Quote(table))) {
      Cells cells;
      for (size_t i = 0; i < row.size(); ++i) {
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
  Bench() { test::MakeDefaultDatabase(dir_.File("template.db")); }

  std::string WriteCase(const std::string& id, int scale) {
    const auto path = dir_.File(id + ".sgm");
    test::WriteBytes(path, MakeCase(id, scale));
    return path;
  }
  // A fresh, empty case database for one timed run.
  std::string FreshDatabase() {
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
  std::vector<StoredRow> RowsOf(const std::string& message) {
    Session session = MakeSession();
    session.TargetFile = message;
    RecordingNotifier notifier;
    if (!jobs::Import(jobs::EnvironmentOf(session), jobs::ImportRequestOf(session), notifier).stored)
      throw std::runtime_error("import");
    db::Database db(session.DataSource);
    return StoredRows(db);
  }

 private:
  test::TempDir dir_;
};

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

// Reading and decoding the message, then the same rows in one transaction.
void Floor(const std::string& data_source, const std::string& message,
           const std::vector<StoredRow>& rows) {
  db::Database db(data_source);
  core::TextReader reader(message, core::Encoding::kCp932);
  std::string line;
  size_t bytes = 0;
  while (reader.ReadLine(line)) bytes += line.size();
  benchmark::DoNotOptimize(bytes);
  db::Transaction transaction(db);
  for (const auto& [table, cells] : rows) db.InsertRow(table, cells);
  transaction.Commit();
}

constexpr int kLargeScale = 320;  // about 1.15 MB

void BM_ImportLargeCase(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  const auto message = Shared().WriteCase("JP-LARGE-" + std::to_string(scale), scale);
  for (auto _ : state) {
    state.PauseTiming();
    Session session = Shared().MakeSession();
    state.ResumeTiming();
    if (!Import(session, message)) state.SkipWithError("import failed");
  }
  state.SetBytesProcessed(state.iterations() * fs::file_size(message));
  state.counters["MB"] = static_cast<double>(fs::file_size(message)) / 1e6;
}

void BM_FloorLargeCase(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  const auto message = Shared().WriteCase("JP-LARGE-" + std::to_string(scale), scale);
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

constexpr int kBatch = 1000;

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
  auto rows = Shared().RowsOf(messages[0]);
  for (auto _ : state) {
    state.PauseTiming();
    const auto data_source = Shared().FreshDatabase();
    state.ResumeTiming();
    for (int i = 0; i < kBatch; ++i) {
      for (auto& [table, cells] : rows) cells[0].second = "JP-BATCH-" + std::to_string(i);
      Floor(data_source, messages[i], rows);
    }
  }
}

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
BENCHMARK(BM_ImportBatchOf1000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FloorBatchOf1000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace corvane

BENCHMARK_MAIN();

// Code text lookups per second: one shared connection with cached statements (what a report job
// does) against a connection opened for every lookup.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "report/blocks/blocks.h"
#include "support/test_support.h"

namespace {

struct Lookup {
  std::string element;
  std::string code;
};

// A default case database and a mix of lookups: every coded element of the code table, plus one
// unknown code in ten, as a page shows them.
struct Setup {
  corvane::test::TempDir dir;
  std::string path = corvane::test::MakeDefaultDatabase(dir.File("corvane.db"));
  std::vector<Lookup> lookups;

  Setup() {
    corvane::db::Database db(path);
    for (const auto& row : db.Query("SELECT DTD, code FROM TC_ICSR_CODE ORDER BY DTD, code")) {
      lookups.push_back({row.Text("DTD"), row.Text("code")});
      if (lookups.size() % 10 == 0) lookups.push_back({row.Text("DTD"), "unknown"});
    }
  }
};

Setup& Shared() {
  static Setup setup;
  return setup;
}

void BM_LookupSharedConnection(benchmark::State& state) {
  auto& setup = Shared();
  corvane::db::Database db(setup.path);
  size_t i = 0;
  for (auto _ : state) {
    const auto& lookup = setup.lookups[i++ % setup.lookups.size()];
    benchmark::DoNotOptimize(
        corvane::report::LookupCodeText(db, lookup.element, lookup.code, "ICSR_CODE", 1));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LookupSharedConnection);

void BM_LookupConnectionPerCall(benchmark::State& state) {
  auto& setup = Shared();
  size_t i = 0;
  for (auto _ : state) {
    const auto& lookup = setup.lookups[i++ % setup.lookups.size()];
    corvane::db::Database db(setup.path);
    benchmark::DoNotOptimize(
        corvane::report::LookupCodeText(db, lookup.element, lookup.code, "ICSR_CODE", 1));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LookupConnectionPerCall);

void BM_FormatDateSharedConnection(benchmark::State& state) {
  auto& setup = Shared();
  corvane::db::Database db(setup.path);
  for (auto _ : state) {
    benchmark::DoNotOptimize(corvane::report::FormatDateValue(
        db, "reactionstartdate", "reactionstartdateformat", "20041005", "102", "S"));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatDateSharedConnection);

}  // namespace

BENCHMARK_MAIN();

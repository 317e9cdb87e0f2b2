// The report with its PDFs for the demo case: the six post-marketing case pages written and
// printed on A4. Goal: the whole command under 2 s, engine start-up included.
//
// CliReport/pdf is what a user waits for: corvane-cli report --pdf, a fresh process that
// starts the browser engine. CliReport/pages is the same command without PDFs. PrintPdfs is
// the printing alone with the engine already started in this process; the rest of the
// difference between the two commands is the engine's start-up.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/notifier.h"
#include "core/session.h"
#include "jobs/session_jobs.h"
#include "print/pdf_pages.h"
#include "print/print_application.h"
#include "support/test_support.h"

namespace {

using namespace corvane;
namespace fs = std::filesystem;

struct DemoCase {
  test::TempDir dir;
  Session session;
  std::string ini;

  DemoCase() {
    session.DataSource = test::MakeDefaultDatabase(dir.File("case.db"));
    session.AppDir = dir.dir();
    session.TargetDir = dir.dir() + "work/";
    fs::create_directories(session.TargetDir);
    const auto demo = fs::path(test::TestDataDir()) / ".." / ".." / "data" / "demo";
    session.TargetFile = (demo / "I-DEMO-0001-001.sgm").string();
    session.TargetFile2 = (demo / "J-DEMO-0001-001.sgm").string();
    RecordingNotifier notifier;
    const auto result =
        jobs::Import(jobs::EnvironmentOf(session), jobs::ImportRequestOf(session), notifier);
    if (result.key) session.ID = result.key->id;
    ini = dir.File("Corvane.ini");
    test::WriteBytes(ini, "[DATA]\r\n" + session.DataSource + "\r\n");
  }

  std::string CliCommand(bool pdf) const {
    const auto cli = (fs::path(test::ProgramDir()) / "corvane-cli").string();
    return "QTWEBENGINE_DISABLE_SANDBOX=1 '" + cli + "' --ini '" + ini + "' report --id '" +
           session.ID + "' --version 1 --work-dir '" + session.TargetDir + "'" +
           (pdf ? " --pdf" : "") + " >/dev/null 2>&1";
  }
};

DemoCase& Demo() {
  static DemoCase demo;
  return demo;
}

void CliReport(benchmark::State& state) {
  const auto command = Demo().CliCommand(state.range(0) == 1);
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("corvane-cli report failed");
  }
}
BENCHMARK(CliReport)->ArgName("pdf")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void PrintPdfs(benchmark::State& state) {
  auto& demo = Demo();
  std::vector<std::string> pages;
  RecordingNotifier notifier;
  const auto written = jobs::Report(jobs::EnvironmentOf(demo.session),
                                    jobs::ReportRequestOf(demo.session), notifier);
  if (!written.written) {
    state.SkipWithError("the report failed");
    return;
  }
  pages = written.pages;
  print::PrintPdfsBeside(pages);  // starts the engine outside the measurement
  for (auto _ : state) benchmark::DoNotOptimize(print::PrintPdfsBeside(pages));
  state.counters["pages"] = static_cast<double>(pages.size());
}
BENCHMARK(PrintPdfs)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  corvane::print::PrintApplication application;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

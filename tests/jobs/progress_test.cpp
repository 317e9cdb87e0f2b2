// What a job tells while it runs, for a window that shows it: steps in order, n of m rising to
// its end.
#include <gtest/gtest.h>

#include <filesystem>

#include "jobs/import_job.h"
#include "jobs/report_job.h"
#include "support/test_support.h"

namespace corvane::jobs {
namespace {

// Runs an import of the demo case and then a report on it, collecting every Progress told.
TEST(Progress, ImportAndReportTellEachStepUpToTheirEnd) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.File("work"));
  const Environment environment{test::MakeDefaultDatabase(dir.File("corvane.db")), dir.dir()};
  const std::string demo = CORVANE_DEMO_DIR;
  std::vector<Progress> told;
  // The sink records each report in the order it was told.
  const ProgressSink sink = [&told](const Progress& progress) { told.push_back(progress); };
  std::optional<CaseKey> key_told;
  RecordingNotifier notifier;

  const auto imported = Import(environment,
                               {.icsr_file = demo + "/I-DEMO-0001-001.sgm",
                                .jitem_file = demo + "/J-DEMO-0001-001.sgm",
                                .key_found = [&key_told](const CaseKey& key) { key_told = key; }},
                               notifier, sink);
  ASSERT_TRUE(imported.stored) << testing::PrintToString(notifier.Texts());
  EXPECT_EQ(key_told, (CaseKey{"JP-DEMO-0001", "1"}));
  ASSERT_GT(told.size(), 2u);
  // done must rise from one report to the next unless total changed, so a new total may start
  // counting again from a lower done.
  for (size_t i = 1; i < told.size(); ++i) {
    EXPECT_TRUE(told[i].done > told[i - 1].done || told[i].total != told[i - 1].total) << i;
  }
  // The last report completes its count.
  EXPECT_EQ(told.back().done, told.back().total);
  EXPECT_EQ(told.front().step, "取込中: medicalhistoryepisode");  // the first group by ID

  told.clear();
  const auto reported =
      Report(environment, {{"JP-DEMO-0001", "1"}, "1", "2", dir.File("work")}, notifier, sink);
  ASSERT_TRUE(reported.written);
  EXPECT_EQ(reported.pages.size(), 6u);
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back().done, told.back().total);
}

}  // namespace
}  // namespace corvane::jobs

#include "report/forms/output_html.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "forms/forms_test_support.h"

namespace corvane::report {
namespace {

using test::CaseDatabase;
namespace fs = std::filesystem;

// Room for a few copies of a stored value, not for the many a report makes of it.
constexpr size_t kHugeValue = size_t{64} << 20;

constexpr const char* kPostMarketingPages[] = {"様式1.htm",   "様式2-1.htm", "様式2-2.htm",
                                               "様式2-3.htm", "様式2-4.htm", "様式2-5.htm"};

std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

std::string Completion(const std::string& dir) {
  return "症例データは、\r\n" + dir + "に、出力されました。";
}

TEST(OutputHtmlTest, PostMarketingCaseWritesSixPagesAndNamesTheFolder) {
  CaseDatabase cases;
  cases.RunScript("fixture_case.sql");
  const auto session = cases.ReportSession("JP-FIX-0001", "1", "2");
  RecordingNotifier notifier;
  ASSERT_TRUE(OutPut_html(session, notifier));
  EXPECT_EQ(notifier.entries(),
            (std::vector<RecordingNotifier::Entry>{{false, Completion(session.TargetDir)}}));
  std::vector<std::string> expected(std::begin(kPostMarketingPages), std::end(kPostMarketingPages));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FilesIn(session.TargetDir), expected);

  // A second run replaces the pages rather than adding to them.
  const auto first = test::ReadBytes(session.TargetDir + "様式1.htm");
  ASSERT_TRUE(OutPut_html(session, notifier));
  EXPECT_EQ(test::ReadBytes(session.TargetDir + "様式1.htm"), first);
}

TEST(OutputHtmlTest, FormatOutsideTheFamiliesWritesNothingButStillReports) {
  CaseDatabase cases;
  cases.RunScript("fixture_case.sql");
  for (const char* format : {"0", "7", ""}) {
    SCOPED_TRACE(format);
    auto session = cases.ReportSession("JP-FIX-0001", format, "2");
    RecordingNotifier notifier;
    EXPECT_TRUE(OutPut_html(session, notifier));
    EXPECT_EQ(notifier.Texts(), std::vector<std::string>{Completion(session.TargetDir)});
    EXPECT_TRUE(FilesIn(session.TargetDir).empty());
  }
}

TEST(OutputHtmlTest, FailuresStopTheJobWithoutTheCompletionMessage) {
  struct Case {
    const char* what;
    void (*spoil)(Session&);
  } failures[] = {
      {"missing database", [](Session& s) { s.DataSource += ".missing"; }},
      {"missing work folder", [](Session& s) { s.TargetDir += "gone/"; }},
      {"bad output mode", [](Session& s) { s.OutPutType = "x"; }},
  };
  for (const auto& failure : failures) {
    SCOPED_TRACE(failure.what);
    CaseDatabase cases;
    cases.RunScript("fixture_case.sql");
    auto session = cases.ReportSession("JP-FIX-0001", "1", "2");
    failure.spoil(session);
    RecordingNotifier notifier;
    EXPECT_FALSE(OutPut_html(session, notifier));
    ASSERT_EQ(notifier.entries().size(), 1u);
    EXPECT_TRUE(notifier.entries()[0].failure);
    EXPECT_TRUE(FilesIn(cases.work_dir()).empty());
  }
}

// Runs the report with little memory; exits 0 when the job ended in one failure message.
[[noreturn]] void ReportWithLittleMemory(const Session& session) {
  size_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  const rlim_t bytes = pages * static_cast<size_t>(sysconf(_SC_PAGESIZE)) + 3 * kHugeValue;
  const rlimit limit{bytes, bytes};
  setrlimit(RLIMIT_AS, &limit);
  RecordingNotifier notifier;
  const bool ok = OutPut_html(session, notifier);
  const bool one_failure = notifier.entries().size() == 1 && notifier.entries()[0].failure;
  std::_Exit(!ok && one_failure ? 0 : 1);
}

// A stored value too big for the memory left must fail the job, not end the program.
TEST(OutputHtmlTest, OutOfMemoryIsAFailureMessage) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's shadow memory does not fit under a memory limit";
#endif
  CaseDatabase cases;
  cases.RunScript("fixture_case.sql");
  cases.db().Execute("UPDATE reaction SET primarysourcereaction = ?",
                     {std::string(kHugeValue, 'A')});
  const auto session = cases.ReportSession("JP-FIX-0001", "1", "2");
  EXPECT_EXIT(ReportWithLittleMemory(session), ::testing::ExitedWithCode(0), "");
}

TEST(OutputHtmlTest, WorkFolderWithoutSeparatorGetsOne) {
  CaseDatabase cases;
  cases.RunScript("fixture_case.sql");
  auto session = cases.ReportSession("JP-FIX-0001", "1", "2");
  session.TargetDir.pop_back();
  RecordingNotifier notifier;
  ASSERT_TRUE(OutPut_html(session, notifier));
  EXPECT_TRUE(fs::exists(fs::path(session.TargetDir) / "様式1.htm"));
  EXPECT_EQ(notifier.Texts(), std::vector<std::string>{Completion(session.TargetDir)});
}

}  // namespace
}  // namespace corvane::report

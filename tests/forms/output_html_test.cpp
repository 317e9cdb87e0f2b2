
/*
 * Runs whole reports through test::RunReport against a CaseDatabase loaded from a fixture script,
 * then checks the pages left in the session's target folder and the messages a RecordingNotifier
 * collected. Each test builds its own database and session and changes one input: format, case id,
 * folder, output mode or memory limit. A good run must leave exactly one non-failure entry holding
 * the completion text. Each refusal must leave one failure entry and keep any earlier pages byte
 * for byte. FilesIn and Completion supply sorted folder listings and the expected completion text.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "forms/forms_test_support.h"

namespace corvane::report {
namespace {

using test::CaseDatabase;
namespace fs = std::filesystem;

// Room for a few copies of a stored value, not for the many a report makes of it.
constexpr size_t kHugeValue = size_t{64} << 20;

// The six page names a format "1" run writes; the test sorts a copy before comparing because
// FilesIn returns sorted names.
constexpr const char* kPostMarketingPages[] = {"様式1.htm",   "様式2-1.htm", "様式2-2.htm",
                                               "様式2-3.htm", "様式2-4.htm", "様式2-5.htm"};

// Sorting makes comparisons independent of directory iteration order. Folders are listed too, so a
// folder standing in a page's place counts as an entry, and directory_iterator throws if dir does
// not exist.
std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The folder is inserted exactly as given, so a test that removed the trailing separator expects
// the message to name the folder without one.
std::string Completion(const std::string& dir) {
  return "症例データは、\r\n" + dir + "に、出力されました。";
}

TEST(OutputHtmlTest, PostMarketingCaseWritesSixPagesAndNamesTheFolder) {
  CaseDatabase cases;
  cases.RunScript("fixture_case.sql");
  const auto session = cases.ReportSession("JP-FIX-0001", "1", "2");
  RecordingNotifier notifier;
  // Exactly one entry, not a failure, carrying the completion text: no warnings beside it.
  ASSERT_TRUE(test::RunReport(session, notifier));
  EXPECT_EQ(notifier.entries(),
            (std::vector<RecordingNotifier::Entry>{{false, Completion(session.TargetDir)}}));
  std::vector<std::string> expected(std::begin(kPostMarketingPages), std::end(kPostMarketingPages));
  std::sort(expected.begin(), expected.end());
  // Equality with the full list also proves nothing else was left in the folder, such as
  // half-written files.
  EXPECT_EQ(FilesIn(session.TargetDir), expected);

  // A second run replaces the pages rather than adding to them.
  const auto first = test::ReadBytes(session.TargetDir + "様式1.htm");
  // Same notifier again; only the page bytes are compared afterwards, so its second entry is not
  // checked.
  ASSERT_TRUE(test::RunReport(session, notifier));
  EXPECT_EQ(test::ReadBytes(session.TargetDir + "様式1.htm"), first);
}

TEST(OutputHtmlTest, FormatOutsideTheFamiliesIsRefusedAndWritesNothing) {
  CaseDatabase cases;
  cases.RunScript("fixture_case.sql");
  // "0" and "7" sit just outside 1..6, and "" checks an empty format is refused instead of read as
  // a number.
  for (const char* format : {"0", "7", ""}) {
    SCOPED_TRACE(format);
    auto session = cases.ReportSession("JP-FIX-0001", format, "2");
    RecordingNotifier notifier;
    EXPECT_FALSE(test::RunReport(session, notifier));
    ASSERT_EQ(notifier.Failures().size(), 1u);
    EXPECT_NE(notifier.Failures()[0].find("様式は 1 から 6 のいずれか"), std::string::npos);
    // The folder stays empty, so the format is checked before any page is written.
    EXPECT_TRUE(FilesIn(session.TargetDir).empty());
  }
}

// A report of a key that holds nothing would be six blank pages over the good ones.
TEST(OutputHtmlTest, KeyNotStoredIsRefusedAndKeepsTheEarlierPages) {
  CaseDatabase cases;
  cases.RunScript("fixture_case.sql");
  const auto good = cases.ReportSession("JP-FIX-0001", "1", "2");
  RecordingNotifier notifier;
  ASSERT_TRUE(test::RunReport(good, notifier));
  const auto earlier = test::ReadBytes(good.TargetDir + "様式1.htm");
  // For "" the message still splices the id in verbatim, which leaves two spaces between
  // "safetyreportid" and "/".
  for (const char* id : {"JP-NOT-STORED", ""}) {
    SCOPED_TRACE(id);
    // Clearing keeps Failures() to this run's messages, so the size check of 1 holds on each loop
    // pass.
    notifier.Clear();
    EXPECT_FALSE(test::RunReport(cases.ReportSession(id, "1", "2"), notifier));
    ASSERT_EQ(notifier.Failures().size(), 1u);
    EXPECT_EQ(notifier.Failures()[0], "ERROR3021が発生しました。\r\nsafetyreportid " +
                                          std::string(id) +
                                          " / safetyreportversion 1 の症例はDBに取り込まれて"
                                          "いません。何も書き出していません");
    EXPECT_EQ(test::ReadBytes(good.TargetDir + "様式1.htm"), earlier);
    EXPECT_EQ(FilesIn(good.TargetDir).size(), 6u);
  }
}

// Without a work folder the pages would land in whatever folder the program started in.
TEST(OutputHtmlTest, EmptyWorkFolderIsRefused) {
  CaseDatabase cases;
  cases.RunScript("fixture_case.sql");
  auto session = cases.ReportSession("JP-FIX-0001", "1", "2");
  session.TargetDir.clear();
  RecordingNotifier notifier;
  EXPECT_FALSE(test::RunReport(session, notifier));
  ASSERT_EQ(notifier.Failures().size(), 1u);
  EXPECT_NE(notifier.Failures()[0].find("作業フォルダが設定されていません"), std::string::npos);
  // A relative name, so this looks in the current working directory, where an empty folder would
  // have put the page.
  EXPECT_FALSE(fs::exists("様式1.htm"));
}

// The pages of one run never stand beside those of another: a page that cannot be put in
// place (its name taken by a folder) leaves the whole earlier set as it was.
TEST(OutputHtmlTest, ReportFailingHalfWayKeepsTheEarlierSet) {
  CaseDatabase cases;
  cases.RunScript("fixture_case.sql");
  // A second case with its own id gives the failing run real data, so the failure comes from the
  // blocked page and not from a missing case.
  cases.Insert("safetyreport", {{"S_Num", int64_t{1}}}, "JP-OTHER");
  const auto first = cases.ReportSession("JP-FIX-0001", "1", "2");
  RecordingNotifier notifier;
  ASSERT_TRUE(test::RunReport(first, notifier));
  std::map<std::string, std::string> earlier;
  for (const auto& name : FilesIn(first.TargetDir)) {
    earlier[name] = test::ReadBytes(first.TargetDir + name);
  }
  // A folder now holds the page's name. Its old bytes are gone, so it is dropped from the
  // comparison map.
  fs::remove(first.TargetDir + "様式2-3.htm");
  fs::create_directory(first.TargetDir + "様式2-3.htm");
  earlier.erase("様式2-3.htm");

  notifier.Clear();
  EXPECT_FALSE(test::RunReport(cases.ReportSession("JP-OTHER", "1", "2"), notifier));
  ASSERT_EQ(notifier.Failures().size(), 1u);
  // The failure names the page that could not be put in place.
  EXPECT_NE(notifier.Failures()[0].find("様式2-3.htm"), std::string::npos);
  for (const auto& [name, bytes] : earlier) {
    EXPECT_EQ(test::ReadBytes(first.TargetDir + name), bytes) << name;
  }
  // Six entries: the blocking folder plus the five earlier pages, with nothing left over from the
  // failed run.
  EXPECT_EQ(FilesIn(first.TargetDir).size(), 6u);
}

TEST(OutputHtmlTest, FailuresStopTheJobWithoutTheCompletionMessage) {
  struct Case {
    const char* what;
    // A plain function pointer; the captureless lambdas below convert to it.
    void (*spoil)(Session&);
  } failures[] = {
      {"missing database", [](Session& s) { s.DataSource += ".missing"; }},
      {"missing work folder", [](Session& s) { s.TargetDir += "gone/"; }},
      {"bad output mode", [](Session& s) { s.OutPutType = "x"; }},
  };
  for (const auto& failure : failures) {
    SCOPED_TRACE(failure.what);
    // Each case gets a fresh database and session so one spoiled input cannot carry into the next.
    CaseDatabase cases;
    cases.RunScript("fixture_case.sql");
    auto session = cases.ReportSession("JP-FIX-0001", "1", "2");
    failure.spoil(session);
    RecordingNotifier notifier;
    EXPECT_FALSE(test::RunReport(session, notifier));
    // Checking entries() and not just Failures() proves no completion message came with the
    // failure.
    ASSERT_EQ(notifier.entries().size(), 1u);
    EXPECT_TRUE(notifier.entries()[0].failure);
    // Nothing appears in the work folder; for the missing-folder case this also shows the run did
    // not create the "gone/" subfolder.
    EXPECT_TRUE(FilesIn(cases.work_dir()).empty());
  }
}

// Runs the report with little memory; exits 0 when the job ended in one failure message.
[[noreturn]] void ReportWithLittleMemory(const Session& session) {
  // The first field of /proc/self/statm is the process's current virtual size in pages; if the
  // read fails, pages stays 0.
  size_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  // Cap = current size + 3 × kHugeValue. With 4096-byte pages and 50,000 pages that is 204,800,000
  // + 201,326,592 bytes.
  const rlim_t bytes = pages * static_cast<size_t>(sysconf(_SC_PAGESIZE)) + 3 * kHugeValue;
  const rlimit limit{bytes, bytes};
  setrlimit(RLIMIT_AS, &limit);
  RecordingNotifier notifier;
  const bool ok = test::RunReport(session, notifier);
  const bool one_failure = notifier.entries().size() == 1 && notifier.entries()[0].failure;
  // _Exit skips destructors and atexit handlers, so the exit code is the child's only result: 0
  // only for a failed run with a single failure entry.
  std::_Exit(!ok && one_failure ? 0 : 1);
}

// A stored value too big for the memory left must fail the job, not end the program.
TEST(OutputHtmlTest, OutOfMemoryIsAFailureMessage) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's shadow memory does not fit under a memory limit";
#endif
  CaseDatabase cases;
  cases.RunScript("fixture_case.sql");
  // Every reaction row gets a 64 MiB value, more than the three copies the limit leaves room for
  // if a report copies it many times.
  cases.db().Execute("UPDATE reaction SET primarysourcereaction = ?",
                     {std::string(kHugeValue, 'A')});
  const auto session = cases.ReportSession("JP-FIX-0001", "1", "2");
  // EXPECT_EXIT runs the call in a child process, so the lowered memory limit never reaches the
  // test runner; "" accepts any stderr.
  EXPECT_EXIT(ReportWithLittleMemory(session), ::testing::ExitedWithCode(0), "");
}

TEST(OutputHtmlTest, WorkFolderWithoutSeparatorGetsOne) {
  CaseDatabase cases;
  cases.RunScript("fixture_case.sql");
  auto session = cases.ReportSession("JP-FIX-0001", "1", "2");
  // Drops the trailing separator that the session's folder is expected to end with; other tests
  // append page names to it directly.
  session.TargetDir.pop_back();
  RecordingNotifier notifier;
  ASSERT_TRUE(test::RunReport(session, notifier));
  // fs::path's operator/ adds the separator, so this finds the page whether or not the run added
  // one itself.
  EXPECT_TRUE(fs::exists(fs::path(session.TargetDir) / "様式1.htm"));
  EXPECT_EQ(notifier.Texts(), std::vector<std::string>{Completion(session.TargetDir)});
}

}  // namespace
}  // namespace corvane::report

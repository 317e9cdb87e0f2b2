// A PDF that cannot be made fails the report command with its cause, and leaves no PDF of the
// run behind: no half-written file, and an older PDF of the same name as it was.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "print/pdf_test_support.h"
#include "support/case_names.h"

namespace corvane::test {
namespace {

struct FailureCase {
  const char* name;
  // Prepares the work folder and returns the environment of the run.
  std::function<std::map<std::string, std::string>(const std::string& work_dir)> arrange;
  const char* cause;
};

const FailureCase kFailures[] = {
    {"NoJapaneseFont",
     [](const std::string& work_dir) {
       // A font set-up that knows no font at all.
       WriteBytes(work_dir + "../fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig/>\n");
       return std::map<std::string, std::string>{{"FONTCONFIG_FILE", work_dir + "../fonts.conf"}};
     },
     "fonts-ipafont-gothic"},
    {"NoEngine",
     [](const std::string& work_dir) {
       return std::map<std::string, std::string>{
           {"QTWEBENGINEPROCESS_PATH", work_dir + "../no/QtWebEngineProcess"}};
     },
     "QtWebEngineProcess"},
    {"PdfNameTakenByAFolder",
     [](const std::string& work_dir) {
       std::filesystem::create_directories(work_dir + "様式4.pdf");
       return std::map<std::string, std::string>{};
     },
     "様式4.pdf"},
};

void PrintTo(const FailureCase& failure, std::ostream* out) { *out << failure.name; }

class PdfFailures : public testing::TestWithParam<FailureCase> {};

TEST_P(PdfFailures, SayWhyAndLeaveNoPdfOfTheRun) {
  CaseDatabase cases;
  cases.Insert("safetyreport", {{"safetyreportid", "JP-T-1"}});
  const auto work_dir = cases.work_dir();
  std::filesystem::create_directories(work_dir);
  // An older PDF of the family's first page must come through unchanged.
  WriteBytes(work_dir + "様式3.pdf", "an older PDF");
  const auto env = GetParam().arrange(work_dir);
  const auto run = RunCli(cases,
                          {"report", "--id", CaseDatabase::kId, "--version", "1", "--format", "2",
                           "--work-dir", work_dir, "--pdf"},
                          env);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find(GetParam().cause), std::string::npos) << run.err;
  EXPECT_EQ(run.out.find("出力されました"), std::string::npos) << run.out;
  EXPECT_EQ(ReadBytes(work_dir + "様式3.pdf"), "an older PDF");
  for (const auto& name : FileNames(work_dir)) {
    EXPECT_TRUE(name == "様式3.htm" || name == "様式4.htm" || name == "様式3.pdf" ||
                name == "様式4.pdf")
        << "left behind: " << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Causes, PdfFailures, testing::ValuesIn(kFailures), NameOfCase());

// The engine refuses to run as root with its sandbox on, and would end the program; the
// command says so first.
TEST(PdfFailures, RootWithTheEngineSandboxOnIsToldWhatToSet) {
  if (geteuid() != 0) GTEST_SKIP() << "not running as root";
  CaseDatabase cases;
  cases.Insert("safetyreport", {{"safetyreportid", "JP-T-1"}});
  const auto run =
      RunCli(cases,
             {"report", "--id", CaseDatabase::kId, "--version", "1", "--format", "2", "--work-dir",
              cases.work_dir(), "--pdf"},
             {{"QTWEBENGINE_DISABLE_SANDBOX", ""}, {"QTWEBENGINE_CHROMIUM_FLAGS", ""}});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find("QTWEBENGINE_DISABLE_SANDBOX=1"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(cases.work_dir() + "様式3.pdf"));
}

}  // namespace
}  // namespace corvane::test

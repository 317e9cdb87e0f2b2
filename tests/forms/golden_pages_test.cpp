// The post-marketing case pages of two cases in two output modes, byte for byte against the
// expected pages in tests/data/forms/golden/. After a deliberate change to the pages, run the
// test once with CORVANE_UPDATE_GOLDEN=1 to rewrite the expected files, then review the diff.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "forms/forms_test_support.h"
#include "report/forms/output_html.h"
#include "sgml/import.h"

namespace corvane::report {
namespace {

using test::CaseDatabase;
namespace fs = std::filesystem;

constexpr const char* kPages[] = {"様式1.htm",   "様式2-1.htm", "様式2-2.htm",
                                  "様式2-3.htm", "様式2-4.htm", "様式2-5.htm"};

struct GoldenCase {
  const char* name;  // folder of the expected pages, by case and mode
  bool demo;         // the bundled demo case, imported from its SGML files
  const char* mode;
};

void PrintTo(const GoldenCase& golden, std::ostream* out) { *out << golden.name; }

bool UpdateGolden() {
  const char* flag = std::getenv("CORVANE_UPDATE_GOLDEN");
  return flag != nullptr && std::string(flag) == "1";
}

// The bundled demo message pair: the ICSR file "I-..." and its J-item file "J-...".
std::pair<std::string, std::string> DemoFiles() {
  std::pair<std::string, std::string> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(CORVANE_DEMO_DIR, ec)) {
    const auto name = entry.path().filename().string();
    if (entry.path().extension() != ".sgm") continue;
    if (name.starts_with("I-")) files.first = entry.path().string();
    if (name.starts_with("J-")) files.second = entry.path().string();
  }
  return files;
}

// Imports the demo case and returns its key; empty when the demo files are absent.
std::string ImportDemoCase(CaseDatabase& cases) {
  const auto [icsr, jitems] = DemoFiles();
  if (icsr.empty()) return {};
  Session session = cases.ReportSession({}, "1", "2");
  session.TargetFile = icsr;
  session.TargetFile2 = jitems;
  RecordingNotifier notifier;
  const auto result = sgml::SafetyReportImport(session, notifier);
  EXPECT_TRUE(result.stored) << testing::PrintToString(notifier.Texts());
  return result.id;
}

class GoldenPagesTest : public testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenPagesTest, PagesMatchTheExpectedBytes) {
  const auto& param = GetParam();
  CaseDatabase cases;
  std::string id = "JP-FIX-0001";
  if (param.demo) {
    id = ImportDemoCase(cases);
    if (id.empty()) GTEST_SKIP() << "the demo case files are not in data/demo";
  } else {
    cases.RunScript("fixture_case.sql");
  }
  const auto session = cases.ReportSession(id, "1", param.mode);
  RecordingNotifier notifier;
  ASSERT_TRUE(OutPut_html(session, notifier)) << testing::PrintToString(notifier.Texts());

  const auto golden_dir = test::FormsDataDir() + "golden/" + param.name + "/";
  for (const char* page : kPages) {
    SCOPED_TRACE(page);
    const auto written = test::ReadBytes(session.TargetDir + page);
    if (UpdateGolden()) {
      fs::create_directories(golden_dir);
      test::WriteBytes(golden_dir + page, written);
      continue;
    }
    ASSERT_TRUE(fs::exists(golden_dir + page)) << "no expected page " << golden_dir + page;
    EXPECT_EQ(written, test::ReadBytes(golden_dir + page));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenPagesTest,
                         testing::Values(GoldenCase{"fixture-mode0", false, "0"},
                                         GoldenCase{"fixture-mode2", false, "2"},
                                         GoldenCase{"demo-mode0", true, "0"},
                                         GoldenCase{"demo-mode2", true, "2"}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                           return name;
                         });

}  // namespace
}  // namespace corvane::report

// The post-marketing case pages of two cases in two output modes, byte for byte against the
// expected pages in tests/data/forms/golden/. After a deliberate change to the pages, run the
// test once with CORVANE_UPDATE_GOLDEN=1 to rewrite the expected files, then review the diff.

#include <gtest/gtest.h>

#include "forms/forms_test_support.h"

namespace corvane::report {
namespace {

using test::CaseDatabase;

constexpr const char* kPages[] = {"様式1.htm",   "様式2-1.htm", "様式2-2.htm",
                                  "様式2-3.htm", "様式2-4.htm", "様式2-5.htm"};

struct GoldenCase {
  const char* name;  // folder of the expected pages, by case and mode
  bool demo;         // the bundled demo case, imported from its SGML files
  const char* mode;
};

void PrintTo(const GoldenCase& golden, std::ostream* out) {
  *out << "GoldenCase " << golden.name << " (" << (golden.demo ? "demo" : "fixture")
       << " case, mode " << golden.mode << ")";
}

class GoldenPagesTest : public testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenPagesTest, PagesMatchTheExpectedBytes) {
  const auto& param = GetParam();
  CaseDatabase cases;
  std::string id = "JP-FIX-0001";
  if (param.demo) {
    id = test::ImportDemoCase(cases);
    ASSERT_FALSE(id.empty()) << "the demo case did not import from data/demo";
  } else {
    cases.RunScript("fixture_case.sql");
  }
  const auto session = cases.ReportSession(id, "1", param.mode);
  RecordingNotifier notifier;
  ASSERT_TRUE(test::RunReport(session, notifier)) << testing::PrintToString(notifier.Texts());

  test::ExpectPagesMatchGolden(session.TargetDir,
                               test::FormsDataDir() + "golden/" + param.name + "/",
                               {std::begin(kPages), std::end(kPages)});
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenPagesTest,
                         testing::Values(GoldenCase{"fixture-mode0", false, "0"},
                                         GoldenCase{"fixture-mode2", false, "2"},
                                         GoldenCase{"demo-mode0", true, "0"},
                                         GoldenCase{"demo-mode2", true, "2"}),
                         test::NameOfCase());

}  // namespace
}  // namespace corvane::report

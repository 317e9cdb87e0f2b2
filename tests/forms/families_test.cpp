// The trial case, research and foreign-measure families (formats "2" to "6"): golden pages
// byte for byte, and the lines that depend on the case number class.
//
// The expected pages live in tests/data/forms/family<N>/<case>/. After a deliberate change to
// the pages, run once with CORVANE_UPDATE_GOLDEN=1 to rewrite them, then review the diff.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "core/text_codec.h"
#include "forms/forms_test_support.h"
#include "report/forms/family_measures.h"
#include "report/forms/family_research.h"
#include "report/forms/family_trial_case.h"

namespace corvane::report {
namespace {

using test::CaseDatabase;
namespace fs = std::filesystem;

struct FamilyFiles {
  const char* format;
  std::vector<std::string> pages;  // in writing order
};

const FamilyFiles kFamilies[] = {
    {"2", {"様式3.htm", "様式4.htm"}},
    {"3", {"様式5.htm", "様式6.htm"}},
    {"4",
     {"治験様式1.htm", "治験様式2-1.htm", "治験様式2-2.htm", "治験様式2-3.htm", "治験様式2-4.htm",
      "治験様式2-5.htm"}},
    {"5", {"治験様式3.htm", "治験様式4.htm"}},
    {"6", {"治験様式5.htm", "治験様式6.htm"}},
};

void PrintTo(const FamilyFiles& family, std::ostream* out) {
  *out << "family " << family.format << " (" << family.pages.size() << " pages)";
}

std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

struct GoldenCase {
  const char* name;  // folder of the expected pages within each family's folder
  bool demo;         // the demo case, imported; otherwise the trial fixture case
  const char* mode;
};

void PrintTo(const GoldenCase& golden, std::ostream* out) {
  *out << "GoldenCase " << golden.name << " (" << (golden.demo ? "demo" : "fixture")
       << " case, mode " << golden.mode << ")";
}

class FamilyGoldenTest : public testing::TestWithParam<std::tuple<FamilyFiles, GoldenCase>> {};

TEST_P(FamilyGoldenTest, WritesExactlyTheFamilysPagesWithTheExpectedBytes) {
  const auto& [family, param] = GetParam();
  CaseDatabase cases;
  std::string id = "JP-TRIAL-0001";
  if (param.demo) {
    id = test::ImportDemoCase(cases);
    ASSERT_FALSE(id.empty()) << "the demo case did not import from data/demo";
  } else {
    cases.RunScript("trial_case.sql");
  }
  const auto session = cases.ReportSession(id, family.format, param.mode);
  RecordingNotifier notifier;
  ASSERT_TRUE(test::RunReport(session, notifier)) << testing::PrintToString(notifier.Texts());
  EXPECT_EQ(notifier.Texts(), std::vector<std::string>{"症例データは、\r\n" + session.TargetDir +
                                                       "に、出力されました。"});

  auto expected_files = family.pages;
  std::sort(expected_files.begin(), expected_files.end());
  EXPECT_EQ(FilesIn(session.TargetDir), expected_files);

  test::ExpectPagesMatchGolden(
      session.TargetDir, test::FormsDataDir() + "family" + family.format + "/" + param.name + "/",
      family.pages);
}

INSTANTIATE_TEST_SUITE_P(Families, FamilyGoldenTest,
                         testing::Combine(testing::ValuesIn(kFamilies),
                                          testing::Values(GoldenCase{"demo-mode2", true, "2"},
                                                          GoldenCase{"demo-mode0", true, "0"},
                                                          GoldenCase{"trial-mode1", false, "1"})),
                         [](const auto& info) {
                           return test::TestNameOf(std::string("family") +
                                                   std::get<0>(info.param).format + "_" +
                                                   std::get<1>(info.param).name);
                         });

// Pages by file name, each as its body lines (the lines after "<BODY>", numbered from 1 as
// the forms number them; index 0 is unused).
using Bodies = std::map<std::string, std::vector<std::string>>;

Bodies BodiesOf(const std::vector<Page>& pages) {
  Bodies bodies;
  for (const auto& page : pages) {
    const auto body = std::find(page.lines.begin(), page.lines.end(), "<BODY>");
    bodies[page.file_name].assign(body, page.lines.end());
  }
  return bodies;
}

Bodies FamilyBodies(const std::string& format, const ReportData& data) {
  if (format == "2") return BodiesOf(PostMarketingResearchPages(data));
  if (format == "3") return BodiesOf(PostMarketingMeasurePages(data));
  if (format == "4") return BodiesOf(TrialCasePages(data));
  if (format == "5") return BodiesOf(TrialResearchPages(data));
  return BodiesOf(TrialMeasurePages(data));
}

// A case whose class names are known, one whose class the code table lacks (the gathering then
// gives the class followed by " Error"), and one without a class.
ReportData CaseOfClass(const std::string& case_class, const std::string& kind,
                       const std::string& origin) {
  ReportData data;
  data.SafetyReportId = "JP-CLASS-1";
  data.ReportTimes = "3";
  data.CaseNumberClass = case_class;
  data.CaseKindName = kind;
  data.CaseOriginName = origin;
  return data;
}

// The lines that the case number class decides, with their texts for a class named
// "KIND"/"ORIGIN" and for no class. Every other line of the family must not depend on it.
struct ClassLine {
  const char* format;
  const char* page;
  int line;
  const char* with_class;
  const char* without_class;
};

const ClassLine kClassLines[] = {
    {"4", "治験様式1.htm", 6,
     "<TR ALIGN=CENTER ><TD class=x70><FONT SIZE=+1><B>治験薬　KIND　症例報告書　（ORIGIN）</B>"
     "</FONT></TD></TR>",
     "<TR><TD class=x70><B>治験薬</B></TD><TD class=x70><B>副作用<BR>感染症</B></TD><TD "
     "class=x70><B>症例報告書</B></TD><TD class=x70><B>（国内）<BR>（外国）</B></TD></TR>"},
    {"4", "治験様式1.htm", 30,
     "<TR ALIGN=CENTER HEIGHT=70><TD COLSPAN=6 class=x70>上記のとおり治験薬　KIND"
     "　症例報告をいたします。</TD></TR>",
     "<TR ALIGN=CENTER HEIGHT=70><TD class=x70></TD><TD ALIGN=RIGHT class=x70>上記のとおり治験薬"
     "</TD><TD class=x70>副作用<BR>感染症</TD><TD COLSPAN=3 ALIGN=LEFT class=x70>症例報告を"
     "いたします。</TD></TR>"},
    {"4", "治験様式2-1.htm", 3,
     "<TR><TD COLSPAN=4 ALIGN=LEFT class=x70>治験薬　KIND　症例票（ORIGIN）</TD><TD COLSPAN=5 "
     "ALIGN=LEFT class=x70></TD><TD ALIGN=RIGHT class=x70>１／５</TD></TR>",
     "<TR><TD COLSPAN=4 ALIGN=LEFT class=x70>治験薬　副作用・感染症　症例票（国内・外国）</TD>"
     "<TD COLSPAN=5 ALIGN=LEFT class=x70></TD><TD ALIGN=RIGHT class=x70>１／５</TD></TR>"},
    {"4", "治験様式2-2.htm", 3,
     "<TR><TD COLSPAN=3 ALIGN=LEFT class=x70>治験薬　KIND　症例票（ORIGIN）</TD><TD COLSPAN=3 "
     "ALIGN=LEFT class=x70></TD><TD ALIGN=RIGHT class=x70>２／５</TD></TR>",
     "<TR><TD COLSPAN=3 ALIGN=LEFT class=x70>治験薬　副作用・感染症　症例票（国内・外国）</TD>"
     "<TD COLSPAN=3 ALIGN=LEFT class=x70></TD><TD ALIGN=RIGHT class=x70>２／５</TD></TR>"},
    {"4", "治験様式2-3.htm", 3,
     "<TR><TD COLSPAN=3 ALIGN=LEFT class=x70>治験薬　KIND　症例票（ORIGIN）</TD><TD COLSPAN=3 "
     "ALIGN=LEFT class=x70>検査及び処置の結果</TD><TD ALIGN=RIGHT class=x70>３／５</TD></TR>",
     "<TR><TD COLSPAN=3 ALIGN=LEFT class=x70>治験薬　副作用・感染症　症例票（国内・外国）</TD>"
     "<TD COLSPAN=3 ALIGN=LEFT class=x70>検査及び処置の結果</TD><TD ALIGN=RIGHT "
     "class=x70>３／５</TD></TR>"},
    // The second table of sheet 2-3 repeats the title without the page marker.
    {"4", "治験様式2-3.htm", 12,
     "<TR><TD COLSPAN=3 ALIGN=LEFT class=x70>治験薬　KIND　症例票（ORIGIN）</TD><TD COLSPAN=4 "
     "ALIGN=LEFT class=x70>過去の治療歴に関する情報</TD></TR>",
     "<TR><TD COLSPAN=3 ALIGN=LEFT class=x70>治験薬　副作用・感染症　症例票（国内・外国）</TD>"
     "<TD COLSPAN=4 ALIGN=LEFT class=x70>過去の治療歴に関する情報</TD></TR>"},
    {"4", "治験様式2-4.htm", 3,
     "<TR><TD COLSPAN=4 ALIGN=LEFT class=x70>治験薬　KIND　症例票（ORIGIN）</TD><TD COLSPAN=6 "
     "ALIGN=LEFT class=x70>評価に関する情報</TD><TD ALIGN=RIGHT class=x70>４／５</TD></TR>",
     "<TR><TD COLSPAN=4 ALIGN=LEFT class=x70>治験薬　副作用・感染症　症例票（国内・外国）</TD>"
     "<TD COLSPAN=6 ALIGN=LEFT class=x70>評価に関する情報</TD><TD ALIGN=RIGHT "
     "class=x70>４／５</TD></TR>"},
    {"4", "治験様式2-5.htm", 3,
     "<TR><TD COLSPAN=5 ALIGN=LEFT class=x70>治験薬　KIND　症例票（ORIGIN）</TD><TD COLSPAN=3 "
     "ALIGN=LEFT class=x70>親子に関する情報</TD><TD ALIGN=RIGHT class=x70 "
     "width='30%'>５／５</TD></TR>",
     "<TR><TD COLSPAN=5 ALIGN=LEFT class=x70>治験薬　副作用・感染症　症例票（国内・外国）</TD>"
     "<TD COLSPAN=3 ALIGN=LEFT class=x70>親子に関する情報</TD><TD ALIGN=RIGHT class=x70 "
     "width='30%'>５／５</TD></TR>"},
    {"2", "様式3.htm", 6,
     "<TR ALIGN=CENTER><TD class=x70><FONT SIZE=+1><B>KIND　研究報告　調査報告書</B></FONT>"
     "</TD></TR>",
     "<TR ALIGN=CENTER><TD class=x70><FONT SIZE=+1><B>医薬品<BR>医薬部外品<BR>化粧品</B></FONT>"
     "</TD><TD class=x70><FONT SIZE=+1><B>研究報告</B></FONT></TD><TD class=x70><FONT "
     "SIZE=+1><B>調査報告書</B></FONT></TD></TR>"},
    // With a class the heading closes its own cell, so the row holds "</TD></TD>".
    {"2", "様式4.htm", 3,
     "<TR ALIGN=CENTER HEIGHT=80><TD COLSPAN=7 class=x70><FONT "
     "SIZE=+1><B>KIND　研究報告　調査報告書"
     "</B></FONT></TD></TD><TD class=x70 width='20%'></TD></TR>",
     "<TR HEIGHT=80><TD COLSPAN=2 class=x70></TD><TD ALIGN=LEFT class=x70><FONT "
     "SIZE=+1><B>医薬品<BR>医薬部外品<BR>化粧品</B></FONT></TD><TD COLSPAN=4 ALIGN=LEFT "
     "class=x70><FONT SIZE=+1><B>　研究報告　調査報告書</B></FONT></TD><TD class=x70 "
     "width='20%'></TD></TR>"},
};

TEST(FamilyClassTest, TheClassDecidesTheTitleLinesAndNothingElse) {
  const auto with_class = CaseOfClass("K", "KIND", "ORIGIN");
  const auto without_class = CaseOfClass("", "", "");
  for (const auto& family : kFamilies) {
    SCOPED_TRACE(family.format);
    const auto named = FamilyBodies(family.format, with_class);
    const auto fixed = FamilyBodies(family.format, without_class);
    ASSERT_EQ(named.size(), family.pages.size());
    for (const auto& page : family.pages) {
      SCOPED_TRACE(page);
      const auto& named_lines = named.at(page);
      const auto& fixed_lines = fixed.at(page);
      ASSERT_EQ(named_lines.size(), fixed_lines.size());
      std::set<int> listed;
      for (const auto& expected : kClassLines) {
        if (expected.format != std::string(family.format) || expected.page != page) continue;
        listed.insert(expected.line);
        EXPECT_EQ(named_lines.at(expected.line), expected.with_class) << "line " << expected.line;
        EXPECT_EQ(fixed_lines.at(expected.line), expected.without_class)
            << "line " << expected.line;
      }
      for (std::size_t line = 1; line < named_lines.size(); ++line) {
        if (listed.count(static_cast<int>(line)) != 0) continue;
        EXPECT_EQ(named_lines[line], fixed_lines[line]) << "line " << line;
      }
    }
  }
}

std::string PageText(const std::string& path) {
  return core::DecodeToUtf8(test::ReadBytes(path), core::Encoding::kCp932);
}

// Through the whole job: a class the code table lacks shows as its marker in both name places
// of the trial titles, and the families with fixed titles keep them.
TEST(FamilyClassTest, AnUnknownClassShowsItsMarkerInTheTitles) {
  CaseDatabase cases;
  cases.RunScript("trial_case.sql");
  cases.db().Execute("UPDATE mhlwadmicsrcasenum SET mhlwadmicsrcasenumclass = 'Z'");
  struct Expected {
    const char* format;
    const char* page;
    const char* text;
  };
  const Expected expected[] = {
      {"4", "治験様式1.htm", "<B>治験薬　Z Error　症例報告書　（Z Error）</B>"},
      {"4", "治験様式2-4.htm", ">治験薬　Z Error　症例票（Z Error）</TD>"},
      {"2", "様式4.htm", "<B>Z Error　研究報告　調査報告書</B>"},
      {"3", "様式6.htm", "<B>医薬品　外国における製造等の中止、回収、廃棄等の措置　調査報告書</B>"},
      {"5", "治験様式3.htm", "<B>治験薬　研究報告書</B>"},
  };
  for (const auto& item : expected) {
    SCOPED_TRACE(item.page);
    const auto session = cases.ReportSession("JP-TRIAL-0001", item.format, "2");
    RecordingNotifier notifier;
    ASSERT_TRUE(test::RunReport(session, notifier));
    EXPECT_NE(PageText(session.TargetDir + item.page).find(item.text), std::string::npos);
  }
}

}  // namespace
}  // namespace corvane::report

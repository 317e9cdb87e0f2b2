#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "import_fixture.h"

namespace corvane::sgml::test {
namespace {

class DemoCase : public ImportFixture {};

// The demo case is in the export's layout, so every element is stored and nothing is logged
// but the key and the root element.
TEST_F(DemoCase, ImportsWholeWithNothingLeftOver) {
  const std::string demo = CORVANE_DEMO_DIR;
  const auto result = Import(demo + "/I-DEMO-0001-001.sgm", demo + "/J-DEMO-0001-001.sgm");
  ASSERT_TRUE(result.stored) << ::testing::PrintToString(notifier_.Texts());
  EXPECT_EQ(result.id, "JP-DEMO-0001");
  EXPECT_EQ(result.version, "1");
  EXPECT_EQ(Log(),
            "ICSR DTD\nsafetyreportid ： JP-DEMO-0001\nsafetyreportversion ： 1\n"
            "ICHICSR ： <ichicsr lang=\"ja\"></ichicsr>\n");

  EXPECT_EQ(Query("SELECT S_Num, reactionmeddrapt FROM reaction ORDER BY Seq_Num"),
            "1|10037087;2|10019211;3|10047700");
  EXPECT_EQ(Query("SELECT S_Num, SS_Num, drugreactionasses FROM drugreactionrelatedness "
                  "ORDER BY Seq_Num"),
            "1|1|10037087;1|2|10019211;1|3|10047700");
  EXPECT_EQ(Query("SELECT S_Num, medicinalproduct FROM drug ORDER BY Seq_Num"),
            "1|1149019F1;2|2171014F1;3|2325003F1");
  EXPECT_EQ(Count("activesubstance"), 3);
  EXPECT_EQ(Count("test"), 3);
  EXPECT_EQ(Count("medicalhistoryepisode"), 2);
  EXPECT_EQ(Query("SELECT length(narrativeincludeclinical) - "
                  "length(replace(narrativeincludeclinical, char(13, 10), '')) FROM summary"),
            "6");  // three line breaks of two characters each
  EXPECT_EQ(Query("SELECT mhlwadmicsrcasenumclass, mhlwadmicsrcasenumb FROM mhlwadmicsrcasenum"),
            "B|B-24000001");
  EXPECT_EQ(Count("mhlwabstractofstudy"), 1);
  EXPECT_EQ(Count("mhlwadminitemsicsr"), 1);
}

// Expected row counts of the real public messages, as their sources describe them.
struct RealMessage {
  std::string name;  // the file in the icsr folder
  bool stored;
  int reports = 0;
  int reactions = 0;
  int drugs = 0;
  int substances = 0;
  int tests = 0;
  int relatedness = 0;
};

void PrintTo(const RealMessage& m, std::ostream* out) {
  *out << "RealMessage " << m.name;
  if (!m.stored) {
    *out << " (refused)";
    return;
  }
  *out << " (reports " << m.reports << ", reactions " << m.reactions << ", drugs " << m.drugs
       << ", substances " << m.substances << ", tests " << m.tests << ", relatedness "
       << m.relatedness << ")";
}

const std::vector<RealMessage> kRealMessages = {
    {"ich-bfc_utr2-02.xml", true, 1, 2, 2, 2, 1, 2},
    {"ich-bfc_utr2-03.xml", true, 1, 2, 2, 4, 2, 4},
    {"ich-bfc_utr2-04.xml", true, 2, 4, 4, 8, 4, 8},
    {"mcaz_ADR102_2018.xml", true, 1, 1, 2, 2, 0, 2},
    {"mcaz_MCAZ.xml", true, 1, 1, 1, 1, 1, 2},
    // No safety report version: refused before anything is stored.
    {"fda-openfda_event.sgm", false},
    {"ich-bfc_utr2-01.xml", false},
    {"caaers_E2B_RTOG-1106.xml", false},
};

// The residue holds only what no group takes: declarations and the root element, with the
// tabs of an indented message (tabs are not trimmed).
bool IsOnlyRootAndDeclarations(std::string residue) {
  std::erase(residue, '\t');
  static const std::regex kRootOnly(
      R"((<\?xml[^>]*\?>)?(<!DOCTYPE[^>]*>)?<ichicsr lang="en"></ichicsr>)");
  return std::regex_match(residue, kRootOnly);
}

class RealMessages : public ImportFixture, public ::testing::WithParamInterface<RealMessage> {};

TEST_P(RealMessages, ImportWithTheirRowCountsOrAreRefused) {
  const auto real = corvane::test::RequireRealData();
  if (real.empty()) return;
  const auto& m = GetParam();
  const auto result = Import(real + "/icsr/" + m.name);
  ASSERT_EQ(result.stored, m.stored) << ::testing::PrintToString(notifier_.Texts());
  if (!m.stored) {
    ASSERT_FALSE(notifier_.Failures().empty());
    EXPECT_EQ(notifier_.Failures()[0],
              "基本、ID Version の入手に失敗致しました。\r\nProgramを終了致します。");
    EXPECT_EQ(CountAllCaseRows(), 0);
    return;
  }
  EXPECT_EQ(Count("safetyreport"), m.reports);
  EXPECT_EQ(Count("reaction"), m.reactions);
  EXPECT_EQ(Count("drug"), m.drugs);
  EXPECT_EQ(Count("activesubstance"), m.substances);
  EXPECT_EQ(Count("test"), m.tests);
  EXPECT_EQ(Count("drugreactionrelatedness"), m.relatedness);
  EXPECT_EQ(Query("SELECT count(*) FROM activesubstance a WHERE NOT EXISTS "
                  "(SELECT 1 FROM drug d WHERE d.S_Num = a.S_Num)"),
            "0");

  const auto log = Log();
  const std::string marker = "\nICHICSR ： ";
  const auto at = log.find(marker);
  ASSERT_NE(at, std::string::npos) << log;
  const auto residue = log.substr(at + marker.size(), log.find('\n', at + 1) - at - marker.size());
  EXPECT_TRUE(IsOnlyRootAndDeclarations(residue)) << residue;
}

INSTANTIATE_TEST_SUITE_P(Import, RealMessages, ::testing::ValuesIn(kRealMessages),
                         corvane::test::NameOfCase());

}  // namespace
}  // namespace corvane::sgml::test

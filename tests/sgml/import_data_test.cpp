/*
 * Checks what the import stores. The demo case must be stored whole, and each entry of
 * kRealMessages must give its expected number of cases and row counts per table. For a stored real
 * message, the count of file values that have a column, from ValuesWithAColumn, must equal the
 * count from StoredValues. An entry expecting zero cases must leave no case rows at all.
 * Real-message tests return early when RequireRealData gives an empty folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "db/database.h"
#include "import_fixture.h"
#include "real_message_values.h"
#include "support/case_names.h"
#include "support/require.h"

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
  // All three relatedness rows share S_Num 1 and are numbered 1 to 3 under it, each holding the
  // reaction code stored in the reaction row of the same number.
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

// The real public messages: how many cases each gives, and its row counts; a message that has no
// safetyreportversion is imported with a version given for it.
struct RealMessage {
  std::string name;     // the file under the real data folder
  std::string version;  // given for a message without safetyreportversion
  int cases = 0;        // 0: refused
  // Expected row counts of the case tables, checked only when cases is above zero; a refused entry
  // leaves them at 0.
  int reactions = 0;
  int drugs = 0;
  int substances = 0;
  int tests = 0;
  int relatedness = 0;
};

// Fields in order are name, version, cases, reactions, drugs, substances, tests and relatedness;
// for example ich-bfc_utr2-03 gives one case with 2 reactions, 2 drugs, 4 substances, 2 tests and
// 4 relatedness rows.
const std::vector<RealMessage> kRealMessages = {
    {"icsr/ich-bfc_utr2-01.xml", "1", 1, 1, 1, 0, 0, 0},
    {"icsr/ich-bfc_utr2-02.xml", "", 1, 2, 2, 2, 1, 2},
    {"icsr/ich-bfc_utr2-03.xml", "", 1, 2, 2, 4, 2, 4},
    // Two reports with the same key: refused by name, nothing stored.
    {"icsr/ich-bfc_utr2-04.xml", "", 0},
    {"icsr/mcaz_ADR102_2018.xml", "", 1, 1, 2, 2, 0, 2},
    {"icsr/mcaz_MCAZ.xml", "", 1, 1, 1, 1, 1, 2},
    {"icsr/fda-openfda_event.sgm", "1", 1, 86, 23, 0, 0, 0},
    {"icsr/caaers_E2B_RTOG-1106.xml", "1", 1, 2, 4, 0, 3, 0},
    {"icsr2/IntelliSOFT-Consulting_MCAZ_ADR101_2018.xml", "", 1, 1, 2, 2, 0, 2},
    {"icsr2/IntelliSOFT-Consulting_MCAZ_CTR_ADR1_2018.xml", "", 1, 1, 1, 1, 0, 1},
    {"icsr2/IntelliSOFT-Consulting_MCAZ_E2B_1.xml", "", 1, 1, 1, 1, 0, 1},
    {"icsr2/IntelliSOFT-Consulting_ppbpvers_response.xml", "", 1, 1, 1, 0, 0, 0},
    {"icsr2/NCIP_caaers_e2b_valid_with_site.xml", "", 1, 1, 3, 0, 3, 3},
    {"icsr2/yun5s_PV_utr2-01_copy.xml", "1", 1, 2, 2, 3, 2, 2},
};

// Lets gtest show a parameter by its file name and case count when a test fails, instead of
// printing the struct's raw bytes.
void PrintTo(const RealMessage& m, std::ostream* out) {
  *out << "RealMessage " << m.name << " (cases " << m.cases << ")";
}

class RealMessages : public ImportFixture, public ::testing::WithParamInterface<RealMessage> {};

TEST_P(RealMessages, StoreEveryValueThatHasAColumn) {
  const auto real = corvane::test::RequireRealData();
  if (real.empty()) return;
  const auto& m = GetParam();
  const auto file = real + "/" + m.name;
  // An empty version imports the message as it stands; a given one is used for a message that
  // lacks safetyreportversion.
  const auto result = Import(file, "", m.version);
  // The import must report stored exactly when cases are expected, so an entry with cases 0 checks
  // a refusal.
  ASSERT_EQ(result.stored, m.cases > 0) << ::testing::PrintToString(notifier_.Texts());
  if (m.cases == 0) {
    EXPECT_EQ(CountAllCaseRows(), 0);
    return;
  }
  EXPECT_EQ(result.cases.size(), static_cast<size_t>(m.cases));
  EXPECT_EQ(Count("reaction"), m.reactions);
  EXPECT_EQ(Count("drug"), m.drugs);
  EXPECT_EQ(Count("activesubstance"), m.substances);
  EXPECT_EQ(Count("test"), m.tests);
  EXPECT_EQ(Count("drugreactionrelatedness"), m.relatedness);
  // Every active substance row must share its S_Num with some drug row, so no substance is stored
  // without a drug to sit under.
  EXPECT_EQ(Query("SELECT count(*) FROM activesubstance a WHERE NOT EXISTS "
                  "(SELECT 1 FROM drug d WHERE d.S_Num = a.S_Num)"),
            "0");
  db::Database db(session_.DataSource);
  const int in_file = ValuesWithAColumn(file, db);
  const int stored = StoredValues(db);
  std::cout << "[ values   ] " << m.name << ": " << in_file << " in the file, " << stored
            << " stored" << std::endl;
  // Equal counts mean no value in the file that has a column was dropped by the import.
  EXPECT_EQ(stored, in_file);
}

// One test instance runs per entry of kRealMessages.
INSTANTIATE_TEST_SUITE_P(Import, RealMessages, ::testing::ValuesIn(kRealMessages),
                         corvane::test::NameOfCase());

}  // namespace
}  // namespace corvane::sgml::test

/*
 * Checks ListMeddraVersions, which gathers a case's version values from eleven tables and fourteen
 * version columns and joins them with spaces according to a selector. The fixture makes every one
 * of those case tables, and Version() stores one row of case (C, 1) or another ID with a single
 * version column filled. One test gives each column its own two-digit value so the result of each
 * selector shows which columns it reads; the other shows that values are distinct, ascending and
 * skip nulls and empty texts.
 */
#include <gtest/gtest.h>

#include "report/blocks/blocks.h"
#include "scratch_database.h"

namespace corvane::report {
namespace {

// Every table and version column the version lists read, with one version stored per column,
// so each selector shows exactly which columns it collects.
class MeddraVersions : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::pair<const char*, std::vector<std::string>> tables[] = {
        {"reaction", {"reactionmeddraversionllt", "reactionmeddraversionpt"}},
        {"drug", {"drugindicationmeddraversion"}},
        {"summary", {"senderdiagnosismeddraversion"}},
        {"medicalhistoryepisode", {"patientepisodenamemeddraversion"}},
        {"patientpastdrugtherapy",
         {"patientindicationmeddraversion", "patientdrgreactionmeddraversion"}},
        {"drugrecurrence", {"drugrecuractionmeddraversion"}},
        {"drugreactionrelatedness", {"drugreactionassesmeddraversion"}},
        {"patientdeathcause", {"patientdeathreportmeddraversion"}},
        {"patientautopsy", {"patientdetermautopsmeddraversion"}},
        {"parentmedicalhistoryepisode", {"parentmdepisodemeddraversion"}},
        {"parentpastdrugtherapy",
         {"parentdrgindicationmeddraversion", "parentdrgreactionmeddraversion"}},
    };
    // Each table gets only its version columns besides the key columns of CaseTable.
    for (const auto& [table, columns] : tables) scratch_.CaseTable(table, columns);
  }
  // One row per call with S_Num left null, so the lists must not depend on an occurrence number.
  void Version(const std::string& table, const std::string& column, db::Param value,
               const std::string& id = "C") {
    scratch_.Insert(table, {{"ID", id}, {"Version", "1"}, {column, value}});
  }
  db::Database& db() { return scratch_.db(); }
  test::ScratchDatabase scratch_;
};

// Values 01 to 14 follow the order of the columns in SetUp, so an expected list names its columns
// by number.
TEST_F(MeddraVersions, EachSelectorCollectsItsPagesColumns) {
  Version("reaction", "reactionmeddraversionllt", "01");
  Version("reaction", "reactionmeddraversionpt", "02");
  Version("drug", "drugindicationmeddraversion", "03");
  Version("summary", "senderdiagnosismeddraversion", "04");
  Version("medicalhistoryepisode", "patientepisodenamemeddraversion", "05");
  Version("patientpastdrugtherapy", "patientindicationmeddraversion", "06");
  Version("patientpastdrugtherapy", "patientdrgreactionmeddraversion", "07");
  Version("drugrecurrence", "drugrecuractionmeddraversion", "08");
  Version("drugreactionrelatedness", "drugreactionassesmeddraversion", "09");
  Version("patientdeathcause", "patientdeathreportmeddraversion", "10");
  Version("patientautopsy", "patientdetermautopsmeddraversion", "11");
  Version("parentmedicalhistoryepisode", "parentmdepisodemeddraversion", "12");
  Version("parentpastdrugtherapy", "parentdrgindicationmeddraversion", "13");
  Version("parentpastdrugtherapy", "parentdrgreactionmeddraversion", "14");
  // Another case's versions never show.
  Version("reaction", "reactionmeddraversionllt", "99", "other");
  Version("summary", "senderdiagnosismeddraversion", "00", "other");

  // By the expected lists, selector 1 reads both reaction columns and the drug indication, 2 the
  // reaction LLT and the summary, 3 the patient's history and past drugs, 4 recurrence,
  // relatedness, death cause and autopsy, and 5 the parent tables; 6 reads all fourteen, and 0 and
  // 7 read nothing.
  const char* expected[] = {
      "",
      "01 02 03",
      "01 04",
      "05 06 07",
      "08 09 10 11",
      "12 13 14",
      "01 02 03 04 05 06 07 08 09 10 11 12 13 14",
      "",
  };
  // Selector 7, one past the last list, is checked as well and gives "".
  for (int selector = 0; selector <= 7; ++selector) {
    EXPECT_EQ(ListMeddraVersions(db(), "C", "1", selector), expected[selector])
        << "selector " << selector;
  }
}

// "7.0" stored three times under two tables appears once, and "6.1", stored between an empty text
// and a later "7.0", comes first. The null and the empty text add neither a value nor an extra
// space.
TEST_F(MeddraVersions, DistinctAscendingAndNullsAndEmptyTextsAddNothing) {
  Version("reaction", "reactionmeddraversionllt", "7.0");
  Version("reaction", "reactionmeddraversionpt", "7.0");
  Version("reaction", "reactionmeddraversionllt", nullptr);
  Version("drug", "drugindicationmeddraversion", "6.1");
  Version("drug", "drugindicationmeddraversion", "");
  Version("drug", "drugindicationmeddraversion", "7.0");
  EXPECT_EQ(ListMeddraVersions(db(), "C", "1", 1), "6.1 7.0");
  EXPECT_EQ(ListMeddraVersions(db(), "C", "1", 6), "6.1 7.0");
  // An unknown case and an ID carrying quoted SQL both give "", because the ID is bound as a
  // value.
  EXPECT_EQ(ListMeddraVersions(db(), "none", "1", 6), "");
  EXPECT_EQ(ListMeddraVersions(db(), "C' OR '1'='1", "1", 6), "");
}

}  // namespace
}  // namespace corvane::report

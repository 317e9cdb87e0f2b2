#include <gtest/gtest.h>

#include <functional>

#include "case_fixture.h"
#include "report/blocks/blocks.h"

namespace corvane::report {
namespace {

// The exact page text of every builder for the fixture case, one file per builder and output
// mode under tests/data/blocks/expected. After a deliberate change, run the test with
// CORVANE_UPDATE_GOLDEN=1 to rewrite the files, and read their difference before committing.
struct Golden {
  const char* name;
  std::function<std::string(db::Database&, int)> build;
  bool by_mode;
};

const Golden kGoldens[] = {
    {"reaction_table",
     [](db::Database& db, int mode) { return BuildReactionTable(db, "BLK-1", "1", mode); }, true},
    {"drug_table",
     [](db::Database& db, int mode) { return BuildDrugTable(db, "BLK-1", "1", mode); }, true},
    {"test_result_table",
     [](db::Database& db, int mode) { return BuildTestResultTable(db, "BLK-1", "1", mode); }, true},
    {"drug_evaluation_rows",
     [](db::Database& db, int mode) { return BuildDrugEvaluationRows(db, "BLK-1", "1", mode); },
     true},
    {"relatedness_rows",
     [](db::Database& db, int) { return BuildRelatednessRows(db, "BLK-1", "1"); }, false},
    {"medical_history_rows",
     [](db::Database& db, int) {
       return BuildMedicalHistoryRows(db, "BLK-1", "1", "既往歴の記述<BR>二行目");
     },
     false},
    {"past_drug_rows", [](db::Database& db, int) { return BuildPastDrugRows(db, "BLK-1", "1"); },
     false},
    {"parent_medical_history_rows",
     [](db::Database& db, int) { return BuildParentMedicalHistoryRows(db, "BLK-1", "1"); }, false},
    {"parent_past_drug_rows",
     [](db::Database& db, int) { return BuildParentPastDrugRows(db, "BLK-1", "1"); }, false},
};

TEST(SectionGolden, EveryBuilderInEveryModeGivesItsExpectedPageText) {
  auto& db = test::CaseFixture::Db();
  for (const auto& golden : kGoldens) {
    for (int mode = 0; mode <= 2; ++mode) {
      if (!golden.by_mode && mode > 0) break;
      const std::string file = test::TestDataDir() + "/blocks/expected/" + golden.name +
                               (golden.by_mode ? "_mode" + std::to_string(mode) : "") + ".htm";
      test::ExpectMatchesGolden(golden.build(db, mode), file);
    }
  }
}

}  // namespace
}  // namespace corvane::report

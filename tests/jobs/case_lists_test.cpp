/*
 * Tests for the case lists and the reset, run on a default case database made in a temporary
 * folder. The ids, keys, versions and counts give one entry per stored safetyreport row, in the
 * order the rows were inserted. A database that cannot be opened gives no list and failure
 * notices. A reset either empties every table named in TC_elements and TC_MHLW_elements or, on any
 * bad definition, empties none. The fixture opens its own Database on the same file only to insert
 * and count rows, while each job opens the file itself through environment_.
 */
#include "jobs/case_lists.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/error.h"
#include "db/database.h"
#include "support/test_support.h"

namespace corvane::jobs {
namespace {

using db::Database;

class CaseLists : public ::testing::Test {
 protected:
  // db_ is optional so that it is built only after MakeDefaultDatabase has set the path it opens.
  CaseLists() {
    environment_.data_source = test::MakeDefaultDatabase(dir_.File("corvane.db"));
    db_.emplace(environment_.data_source);
  }

  // value() throws when the job returns no list, so a test that expects a list fails loudly
  // instead of seeing an empty one.
  std::vector<std::string> Ids() { return ListCaseIds(environment_, notifier_).value(); }
  std::vector<std::string> Versions(const std::string& id) {
    return ListCaseVersions(environment_, id, notifier_).value();
  }

  // s_num defaults to 1, so a second row with the same ID and Version must pass another S_Num, as
  // the duplicate JP-B row does.
  void PutReport(const std::string& id, const std::string& version, int64_t s_num = 1) {
    db_->InsertRow("safetyreport", {{"ID", id}, {"Version", version}, {"S_Num", s_num}});
  }

  // The table name is quoted because the reset test takes it from stored rows; the single result
  // cell holds the count as text, parsed with stoll.
  int64_t Count(const std::string& table) {
    return std::stoll(*db_->Query("SELECT count(*) FROM " + Database::Quote(table))[0][0]);
  }

  test::TempDir dir_;
  Environment environment_;
  RecordingNotifier notifier_;
  std::optional<Database> db_;
};

TEST_F(CaseLists, ListOneEntryPerStoredReportInTheOrderStored) {
  EXPECT_TRUE(Ids().empty());
  EXPECT_TRUE(ListCaseKeys(environment_, notifier_).value().empty());
  EXPECT_EQ(CountCases(environment_, notifier_), 0);
  PutReport("JP-B", "1");
  PutReport("JP-A", "2");
  PutReport("JP-B", "1", 2);  // a second report element of the same case
  PutReport("JP-A", "1");
  PutReport("JP-O'X", "1");
  // Rows with the same key are not merged: JP-B appears twice, and the order is the order of
  // insertion, not sorted.
  EXPECT_EQ(Ids(), (std::vector<std::string>{"JP-B", "JP-A", "JP-B", "JP-A", "JP-O'X"}));
  EXPECT_EQ(ListCaseKeys(environment_, notifier_).value(),
            (std::vector<CaseKey>{
                {"JP-B", "1"}, {"JP-A", "2"}, {"JP-B", "1"}, {"JP-A", "1"}, {"JP-O'X", "1"}}));
  // Versions of one id also come in stored order, so JP-A gives 2 before 1.
  EXPECT_EQ(Versions("JP-A"), (std::vector<std::string>{"2", "1"}));
  EXPECT_EQ(Versions("JP-B"), (std::vector<std::string>{"1", "1"}));
  EXPECT_EQ(Versions("JP-O'X"), std::vector<std::string>{"1"});
  // An empty id matches no row and gives an empty list, not a failure.
  EXPECT_TRUE(Versions("").empty());
  // The count is of rows (five), not of distinct ids (three).
  EXPECT_EQ(CountCases(environment_, notifier_), 5);
  EXPECT_TRUE(notifier_.entries().empty());
}

// The id list, like the key list and the count, first says that the settings name no usable
// database; the version list gives only the cause.
TEST_F(CaseLists, ADatabaseThatCannotBeOpenedIsReportedAndGivesNoList) {
  // missing.db is never created, so opening it fails.
  environment_.data_source = dir_.File("missing.db");
  const std::string cause = environment_.data_source + ": データベースファイルが見つかりません";
  EXPECT_EQ(ListCaseIds(environment_, notifier_), std::nullopt);
  EXPECT_EQ(notifier_.Failures(),
            (std::vector<std::string>{"ini file の設定にてDBファイルが見つかりません！", cause}));
  notifier_.Clear();
  EXPECT_EQ(ListCaseVersions(environment_, "JP-A", notifier_), std::nullopt);
  EXPECT_EQ(notifier_.Failures(), std::vector<std::string>{cause});
  notifier_.Clear();
  EXPECT_EQ(CountCases(environment_, notifier_), std::nullopt);
  // The count gives the same two failures as the id list.
  EXPECT_EQ(notifier_.Failures().size(), 2u);
}

TEST_F(CaseLists, ResetEmptiesEveryCaseTableAndSaysHowManyCasesWent) {
  PutReport("JP-A", "1");
  PutReport("JP-B", "1");
  db_->InsertRow("drug", {{"ID", "JP-A"}, {"Version", "1"}, {"medicinalproduct", "X"}});
  db_->InsertRow("mhlwadmicsrcasenum", {{"ID", "JP-A"}, {"Version", "1"}});
  // Taken before the reset, to show afterwards that the code table keeps its rows.
  const auto codes = Count("TC_ICSR_CODE");

  const auto result = Reset(environment_, notifier_);
  EXPECT_TRUE(result.done);
  // Two safetyreport rows give 2; the drug and mhlwadmicsrcasenum rows are not counted.
  EXPECT_EQ(result.removed, 2);
  EXPECT_EQ(notifier_.Texts(), std::vector<std::string>{"取込データが消去されました。"});
  // Every table named in either definition table must be empty, whether or not it held rows.
  for (const char* definitions : {"TC_elements", "TC_MHLW_elements"}) {
    for (const auto& row : db_->Query(std::string("SELECT name FROM ") + definitions)) {
      EXPECT_EQ(Count(row.Text("name")), 0) << row.Text("name");
    }
  }
  EXPECT_EQ(Count("TC_ICSR_CODE"), codes);
}

// The reset is all or nothing: a bad definition anywhere leaves every table as it was.
TEST_F(CaseLists, ResetWithABadDefinitionDeletesNothingAndSaysWhichTable) {
  struct Case {
    const char* sql;
    const char* undo;
    const char* said;
  };
  // Each case breaks the definitions one way: a table that does not exist, a table that holds no
  // cases, or a definition table renamed away. Its undo restores the definitions before the next
  // case.
  const Case cases[] = {
      {"INSERT INTO TC_MHLW_elements (ID, Sub_ID, name) VALUES (2, 0, 'nosuchtable')",
       "DELETE FROM TC_MHLW_elements WHERE ID = 2",
       "TC_MHLW_elements が存在しないテーブル \"nosuchtable\" を指定しています"},
      {"INSERT INTO TC_elements (ID, Sub_ID, name) VALUES (11, 0, 'TC_ICSR_CODE')",
       "DELETE FROM TC_elements WHERE ID = 11", "症例テーブルでない \"TC_ICSR_CODE\""},
      {"ALTER TABLE TC_MHLW_elements RENAME TO gone", "ALTER TABLE gone RENAME TO TC_MHLW_elements",
       "TC_MHLW_elements"},
  };
  PutReport("JP-A", "1");
  db_->InsertRow("medicalhistoryepisode", {{"ID", "JP-A"}, {"Version", "1"}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    db_->Execute(c.sql);
    notifier_.Clear();
    EXPECT_FALSE(Reset(environment_, notifier_).done);
    ASSERT_EQ(notifier_.Failures().size(), 1u);
    EXPECT_NE(notifier_.Failures()[0].find(c.said), std::string::npos) << notifier_.Failures()[0];
    // Both case tables keep their rows, so nothing was deleted anywhere.
    EXPECT_EQ(Count("safetyreport"), 1);
    EXPECT_EQ(Count("medicalhistoryepisode"), 1);
    db_->Execute(c.undo);
  }
}

}  // namespace
}  // namespace corvane::jobs

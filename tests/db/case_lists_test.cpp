/*
 * Tests the case lists and the reset against a database built by the default scripts in a
 * temporary folder. The fixture points the Session at that file and keeps a connection of its own
 * for inserting and counting rows. The functions under test reach the data only through the
 * Session. The lists must give one entry per safetyreport row, in the order stored, with repeats
 * kept. The reset must empty every table named in TC_elements and TC_MHLW_elements and clear the
 * Session's case fields. On any bad definition it must change nothing and name the table.
 */
#include "db/case_lists.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "support/test_support.h"

namespace corvane::db {
namespace {

class CaseLists : public ::testing::Test {
 protected:
  CaseLists() {
    session_.DataSource = test::MakeDefaultDatabase(dir_.File("corvane.db"));
    // Held in an optional so the connection is opened in the body, once MakeDefaultDatabase has
    // made the file.
    db_.emplace(session_.DataSource);
  }

  // s_num defaults to 1. Another value with the same ID and Version adds a second report element
  // of one case.
  void PutReport(const std::string& id, const std::string& version, int64_t s_num = 1) {
    db_->InsertRow("safetyreport", {{"ID", id}, {"Version", version}, {"S_Num", s_num}});
  }

  int64_t Count(const std::string& table) {
    // The table name is quoted because it can come from definition rows. count(*) always gives one
    // row, so the first cell is read directly.
    return std::stoll(*db_->Query("SELECT count(*) FROM " + Database::Quote(table))[0][0]);
  }

  test::TempDir dir_;
  Session session_;
  RecordingNotifier notifier_;
  std::optional<Database> db_;
};

TEST_F(CaseLists, ListOneEntryPerStoredReportInTheOrderStored) {
  EXPECT_TRUE(ListCaseIds(session_).empty());
  EXPECT_TRUE(ListCaseKeys(session_).empty());
  PutReport("JP-B", "1");
  PutReport("JP-A", "2");
  PutReport("JP-B", "1", 2);  // a second report element of the same case
  PutReport("JP-A", "1");
  // An apostrophe in the ID checks that lookups by ID do not break on a quote.
  PutReport("JP-O'X", "1");
  EXPECT_EQ(ListCaseIds(session_),
            (std::vector<std::string>{"JP-B", "JP-A", "JP-B", "JP-A", "JP-O'X"}));
  EXPECT_EQ(ListCaseKeys(session_),
            (std::vector<std::pair<std::string, std::string>>{
                {"JP-B", "1"}, {"JP-A", "2"}, {"JP-B", "1"}, {"JP-A", "1"}, {"JP-O'X", "1"}}));
  // Versions come in stored order, not sorted: "2" was put before "1".
  EXPECT_EQ(ListCaseVersions(session_, "JP-A"), (std::vector<std::string>{"2", "1"}));
  EXPECT_EQ(ListCaseVersions(session_, "JP-B"), (std::vector<std::string>{"1", "1"}));
  EXPECT_EQ(ListCaseVersions(session_, "JP-O'X"), std::vector<std::string>{"1"});
  // An empty ID matches no row.
  EXPECT_TRUE(ListCaseVersions(session_, "").empty());
}

TEST_F(CaseLists, ADatabaseThatCannotBeOpenedThrows) {
  // Only the Session's path changes. The lists open that path, so the missing file makes them
  // throw DbError.
  session_.DataSource = dir_.File("missing.db");
  EXPECT_THROW(ListCaseIds(session_), DbError);
  EXPECT_THROW(ListCaseVersions(session_, "JP-A"), DbError);
}

TEST_F(CaseLists, ResetEmptiesEveryCaseTableAndClearsTheCaseFields) {
  PutReport("JP-A", "1");
  db_->InsertRow("drug", {{"ID", "JP-A"}, {"Version", "1"}, {"medicinalproduct", "X"}});
  db_->InsertRow("mhlwadmicsrcasenum", {{"ID", "JP-A"}, {"Version", "1"}});
  // The code tables are not case tables, so their row count must be the same after the reset.
  const auto codes = Count("TC_ICSR_CODE");
  session_.TargetFile = "a.sgm";
  session_.TargetFile2 = "b.sgm";
  session_.TargetDir = "/srv/cases/work/";
  session_.ID = "JP-A";
  session_.Version = "1";

  ASSERT_TRUE(ResetCases(session_, notifier_));
  EXPECT_EQ(notifier_.Texts(), std::vector<std::string>{"取込データが消去されました。"});
  // Every table named in either definition table must be empty, including the ones filled above.
  for (const char* definitions : {"TC_elements", "TC_MHLW_elements"}) {
    for (const auto& row : db_->Query(std::string("SELECT name FROM ") + definitions)) {
      EXPECT_EQ(Count(row.Text("name")), 0) << row.Text("name");
    }
  }
  EXPECT_EQ(Count("TC_ICSR_CODE"), codes);
  EXPECT_EQ(session_.TargetFile, "");
  EXPECT_EQ(session_.TargetFile2, "");
  EXPECT_EQ(session_.ID, "");
  EXPECT_EQ(session_.Version, "");
  // TargetDir is a setting, not a case field, so the reset leaves it.
  EXPECT_EQ(session_.TargetDir, "/srv/cases/work/");
}

// The reset is all or nothing: a bad definition anywhere leaves every table as it was.
TEST_F(CaseLists, ResetWithABadDefinitionDeletesNothingAndSaysWhichTable) {
  // sql breaks the definitions, undo restores them for the next case, and said is text the one
  // failure message must contain.
  struct Case {
    const char* sql;
    const char* undo;
    const char* said;
  };
  // The three cases are a name of a missing table, a name of a table that exists but is no case
  // table, and the definition table itself gone.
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
  session_.ID = "JP-A";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    db_->Execute(c.sql);
    notifier_.Clear();
    // A bad definition makes ResetCases return false and report one failure through the notifier,
    // not throw.
    EXPECT_FALSE(ResetCases(session_, notifier_));
    ASSERT_EQ(notifier_.Failures().size(), 1u);
    EXPECT_NE(notifier_.Failures()[0].find(c.said), std::string::npos) << notifier_.Failures()[0];
    // Both rows put in before the loop survive each failed reset, as does the Session's ID.
    EXPECT_EQ(Count("safetyreport"), 1);
    EXPECT_EQ(Count("medicalhistoryepisode"), 1);
    EXPECT_EQ(session_.ID, "JP-A");
    db_->Execute(c.undo);
  }
}

}  // namespace
}  // namespace corvane::db

// A case database file made by the earlier release (case tables without the stored-order key):
// jobs name it and what to do, and upgrade-db brings it up to date keeping every row and its
// stored order.
#include <gtest/gtest.h>

#include "cli/cli_support.h"
#include "db/database.h"

namespace corvane::test {
namespace {

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The earlier release's layout: the same columns without Seq_Num and without constraints, the
// rows stored (rowid) in the reverse of their order now, so that an upgrade which kept any order
// but the stored one would show.
void RebuildWithoutStoredOrder(db::Database& db, const std::string& table) {
  std::string columns;
  for (const auto& column : db.Columns(table)) {
    if (column == db::kStoredOrder) continue;
    if (!columns.empty()) columns += ", ";
    columns += db::Database::Quote(column);
  }
  const auto quoted = db::Database::Quote(table);
  const auto old = db::Database::Quote(table + "_old");
  db.ExecuteScript("CREATE TABLE " + old + " (" + columns + ");" + "INSERT INTO " + old + " (" +
                   columns + ") SELECT " + columns + " FROM " + quoted +
                   " ORDER BY Seq_Num DESC;" + "DROP TABLE " + quoted + ";" + "ALTER TABLE " +
                   old + " RENAME TO " + quoted + ";");
}

// Every row of the table as text, in the order given.
std::vector<std::string> Rows(db::Database& db, const std::string& table, const std::string& order) {
  std::string columns;
  for (const auto& column : db.Columns(table)) {
    if (column == db::kStoredOrder) continue;
    columns += (columns.empty() ? "" : " || '|' || ") + ("coalesce(" + db::Database::Quote(column) + ", '-')");
  }
  std::vector<std::string> rows;
  for (const auto& row :
       db.Query("SELECT " + columns + " FROM " + db::Database::Quote(table) + " ORDER BY " + order)) {
    rows.push_back(row[0].value_or(""));
  }
  return rows;
}

class UpgradeDb : public ::testing::Test {
 protected:
  UpgradeDb() : program_(dir_.File("app")) {
    const auto [icsr, jitems] = WriteDemoCase(dir_.dir(), "JP-UPG-1", 3);
    const auto run = program_.Run({"import", icsr, "--j", jitems});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    db::Database db(program_.database());
    for (const char* table : {"safetyreport", "reaction"}) RebuildWithoutStoredOrder(db, table);
    // Tables the earlier release did not have at all.
    db.ExecuteScript("DROP TABLE History; DROP TABLE r3_kept_items;");
    stored_reactions_ = Rows(db, "reaction", "rowid");
  }

  CliRun Upgrade() const { return program_.Run({"upgrade-db", "--sql-dir", SqlDir()}); }

  TempDir dir_;
  ProgramFolder program_;
  std::vector<std::string> stored_reactions_;
};

TEST_F(UpgradeDb, JobsOnAnOldFileNameItAndSayToRunUpgradeDb) {
  for (const char* job : {"report", "export", "getcode"}) {
    SCOPED_TRACE(job);
    const auto run = program_.Run({job, "--id", "JP-UPG-1", "--version", "1"});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_TRUE(Has(run.err, program_.database())) << run.err;
    EXPECT_TRUE(Has(run.err, "corvane-cli upgrade-db を実行して")) << run.err;
    EXPECT_FALSE(Has(run.err, "no such column")) << run.err;
  }
}

TEST_F(UpgradeDb, UpgradeKeepsEveryRowInStoredOrderAndJobsThenSucceed) {
  ASSERT_GT(stored_reactions_.size(), 3u);
  const auto run = Upgrade();
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(Has(run.out, "4 テーブル（" + std::to_string(stored_reactions_.size() + 1) + " 行）"))
      << run.out;
  {
    db::Database db(program_.database());
    EXPECT_EQ(Rows(db, "reaction", "Seq_Num"), stored_reactions_);
    EXPECT_TRUE(db.HasColumn("safetyreport", "Seq_Num"));
    // The unique case key came back with the table.
    EXPECT_EQ(db.Query("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ?",
                       {std::string("safetyreport_case")})
                  .at(0)[0],
              "1");
  }
  for (const char* job : {"report", "export", "getcode"}) {
    SCOPED_TRACE(job);
    const auto done = program_.Run({job, "--id", "JP-UPG-1", "--version", "1"});
    EXPECT_EQ(done.exit_code, 0) << done.err;
  }
  // The jobs that write find the tables added since, and the history records them.
  const auto [icsr, jitems] = WriteDemoCase(dir_.dir(), "JP-UPG-2", 2);
  const auto imported = program_.Run({"import", icsr, "--j", jitems});
  EXPECT_EQ(imported.exit_code, 0) << imported.err;
  const auto history = program_.Run({"history"});
  EXPECT_TRUE(Has(history.out, "getcode")) << history.out;
  EXPECT_TRUE(Has(history.out, "JP-UPG-2")) << history.out;
  const auto again = Upgrade();
  EXPECT_EQ(again.exit_code, 0) << again.err;
  EXPECT_TRUE(Has(again.out, "更新するものはありません")) << again.out;
}

// The later table's rows cannot go into the new table: the earlier one, already remade, must
// come back as it was.
TEST_F(UpgradeDb, AFailedUpgradeChangesNothing) {
  {
    db::Database db(program_.database());
    db.Execute("INSERT INTO reaction (ID, Version) VALUES (NULL, ?)", {std::string("1")});
  }
  const auto run = Upgrade();
  EXPECT_EQ(run.exit_code, 1);
  db::Database db(program_.database());
  EXPECT_FALSE(db.HasColumn("safetyreport", "Seq_Num"));
  EXPECT_FALSE(db.HasColumn("reaction", "Seq_Num"));
  EXPECT_EQ(Rows(db, "reaction", "rowid").size(), stored_reactions_.size() + 1);
  for (const auto& name : db.TableNames()) EXPECT_FALSE(Has(name, "_before_upgrade")) << name;
}

}  // namespace
}  // namespace corvane::test

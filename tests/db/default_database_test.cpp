#include <gtest/gtest.h>

#include "core/error.h"
#include "db/create_database.h"
#include "db/definitions_check.h"
#include "db/element_grid.h"
#include "support/test_support.h"

namespace corvane::db {
namespace {

TEST(DefaultDatabase, DefinitionsNameExistingTablesAndKeepTheArrangement) {
  test::TempDir dir;
  Database db(test::MakeDefaultDatabase(dir.File("corvane.db")));
  EXPECT_EQ(CheckDefinitions(db), std::vector<std::string>{});
}

TEST(DefaultDatabase, DefinitionCheckFindsAMissingTable) {
  test::TempDir dir;
  Database db(test::MakeDefaultDatabase(dir.File("corvane.db")));
  db.Execute("UPDATE TC_elements SET name = 'nosuchtable' WHERE ID = 1 AND Sub_ID = 0");
  const auto problems = CheckDefinitions(db);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("\"nosuchtable\""), std::string::npos);
}

TEST(DefaultDatabase, CaseTablesCarryTheKeyColumnsFirst) {
  test::TempDir dir;
  Database db(test::MakeDefaultDatabase(dir.File("corvane.db")));
  for (const auto& row : db.Query("SELECT name FROM TC_elements")) {
    const auto& columns = db.Columns(row.Text("name"));
    ASSERT_GE(columns.size(), 4u) << row.Text("name");
    EXPECT_EQ(std::vector<std::string>(columns.begin(), columns.begin() + 4),
              (std::vector<std::string>{"ID", "Version", "S_Num", "SS_Num"}))
        << row.Text("name");
  }
}

TEST(DefaultDatabase, InitRefusesAnExistingFileAndLeavesNothingOnAFailedScript) {
  test::TempDir dir;
  const auto path = dir.File("corvane.db");
  test::MakeDefaultDatabase(path);
  EXPECT_THROW(CreateCaseDatabase(path, test::SqlDir()), DbError);
  EXPECT_NO_THROW(Database{path});

  const auto sql = dir.File("sql");
  std::filesystem::create_directories(sql);
  test::WriteBytes(sql + "/10-a.sql", "CREATE TABLE a (x TEXT);");
  test::WriteBytes(sql + "/20-b.sql", "CREATE TABLE broken (;");
  EXPECT_THROW(CreateCaseDatabase(dir.File("new.db"), sql), DbError);
  EXPECT_FALSE(std::filesystem::exists(dir.File("new.db")));
}

}  // namespace
}  // namespace corvane::db

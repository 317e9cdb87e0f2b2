/*
 * Tests the database the default scripts build. Its definitions pass CheckDefinitions, and the
 * check reports a table that is missing. Every table listed in TC_elements starts with the five
 * key columns. CreateCaseDatabase refuses an existing file and leaves no file when a script fails.
 * Every code text encodes to CP932 without a numeric reference.
 */
#include <gtest/gtest.h>

#include "core/error.h"
#include "core/text_codec.h"
#include "db/create_database.h"
#include "db/definitions_check.h"
#include "db/element_grid.h"
#include "support/test_support.h"

namespace corvane::db {
namespace {

TEST(DefaultDatabase, DefinitionsNameExistingTablesAndKeepTheArrangement) {
  test::TempDir dir;
  Database db(test::MakeDefaultDatabase(dir.File("corvane.db")));
  // An empty list means CheckDefinitions found no problem.
  EXPECT_EQ(CheckDefinitions(db), std::vector<std::string>{});
}

TEST(DefaultDatabase, DefinitionCheckFindsAMissingTable) {
  test::TempDir dir;
  Database db(test::MakeDefaultDatabase(dir.File("corvane.db")));
  // Points one definition row at a missing table, which must give exactly one problem naming it.
  db.Execute("UPDATE TC_elements SET name = 'nosuchtable' WHERE ID = 1 AND Sub_ID = 0");
  const auto problems = CheckDefinitions(db);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("\"nosuchtable\""), std::string::npos);
}

TEST(DefaultDatabase, CaseTablesCarryTheKeyColumnsFirst) {
  test::TempDir dir;
  Database db(test::MakeDefaultDatabase(dir.File("corvane.db")));
  for (const auto& row : db.Query("SELECT name FROM TC_elements")) {
    // The server keeps the names the scripts create in lower case.
    std::vector<std::string> columns;
    // Names are lowered one byte at a time before comparing. The unsigned char cast keeps tolower
    // defined for bytes above 127.
    for (auto name : db.Columns(row.Text("name"))) {
      for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      columns.push_back(name);
    }
    ASSERT_GE(columns.size(), 5u) << row.Text("name");
    // Only the first five columns are compared, in order.
    EXPECT_EQ(std::vector<std::string>(columns.begin(), columns.begin() + 5),
              (std::vector<std::string>{"id", "version", "s_num", "ss_num", "seq_num"}))
        << row.Text("name");
  }
}

TEST(DefaultDatabase, InitRefusesAnExistingFileAndLeavesNothingOnAFailedScript) {
  test::TempDir dir;
  const auto path = dir.File("corvane.db");
  CreateCaseDatabase(path, test::SqlDir());  // a file on either run: the server's is elsewhere
  EXPECT_THROW(CreateCaseDatabase(path, test::SqlDir()), DbError);
  // The refused second call left the first file usable.
  EXPECT_NO_THROW(Database{path});

  const auto sql = dir.File("sql");
  std::filesystem::create_directories(sql);
  // One script that works and one that fails: even with a table already made, no file must remain.
  test::WriteBytes(sql + "/10-a.sql", "CREATE TABLE a (x TEXT);");
  test::WriteBytes(sql + "/20-b.sql", "CREATE TABLE broken (;");
  EXPECT_THROW(CreateCaseDatabase(dir.File("new.db"), sql), DbError);
  EXPECT_FALSE(std::filesystem::exists(dir.File("new.db")));
}

}  // namespace
}  // namespace corvane::db

namespace corvane::db {
namespace {

// The pages are written in CP932: a code text it cannot hold would reach them only as a
// numeric reference.
TEST(DefaultDatabase, EveryCodeTextFitsShiftJis) {
  test::TempDir dir;
  Database db(test::MakeDefaultDatabase(dir.File("corvane.db")));
  const struct {
    const char* table;
    const char* column;
  } texts[] = {{"TC_ICSR_CODE", "kanj"}, {"TC_MHLW_CODE", "kanj"}, {"TC_form", "kanj"},
               {"TC_ISO3166", "kanj"},   {"TC_route", "kanj"},     {"TC_test", "kanj"},
               {"TC_time", "kanj"},      {"TC_unit", "kanj"},      {"TC_company", "kanj"},
               {"TC_DateFormat", "form"}};
  for (const auto& t : texts) {
    const auto rows = db.Query(std::string("SELECT ") + t.column + " FROM " + t.table);
    EXPECT_FALSE(rows.empty()) << t.table;
    for (const auto& row : rows) {
      // A Null text is taken as empty, which always encodes cleanly.
      const auto text = row[0].value_or("");
      // EncodeFromUtf8 writes a character CP932 cannot hold as "&#…;", so finding "&#" means the
      // text does not fit.
      EXPECT_EQ(core::EncodeFromUtf8(text, core::Encoding::kCp932).find("&#"), std::string::npos)
          << t.table << ": " << text;
    }
  }
}

}  // namespace
}  // namespace corvane::db

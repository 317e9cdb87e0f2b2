#pragma once

// A throw-away case database holding only the tables a test makes, so that a test states
// every row its result depends on.

#include <string>
#include <utility>
#include <vector>

#include "db/database.h"
#include "support/test_support.h"

namespace corvane::test {

class ScratchDatabase {
 public:
  ScratchDatabase() : db_(db::Database::CreateNew(dir_.File("scratch.db"))) {
    // A scratch file need not survive a crash; without syncing each insert the tests run fast.
    db_.ExecuteScript("PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY;");
  }

  db::Database& db() { return db_; }

  // A case table: the key columns, then the given leaf columns, all as the case tables have.
  void CaseTable(const std::string& name, const std::vector<std::string>& columns) {
    std::string sql = "CREATE TABLE " + name +
                      " (ID TEXT NOT NULL, Version TEXT NOT NULL, S_Num INTEGER, SS_Num INTEGER, "
                      "Seq_Num INTEGER PRIMARY KEY AUTOINCREMENT";
    for (const auto& column : columns) sql += ", " + column + " TEXT";
    db_.ExecuteScript(sql + ");");
  }

  // The code tables with the columns the lookups read.
  void CodeTables() {
    db_.ExecuteScript(
        "CREATE TABLE TC_ICSR_CODE (DTD TEXT, code TEXT, kanj TEXT);"
        "CREATE TABLE TC_MHLW_CODE (DTD TEXT, class TEXT, code TEXT, kanj TEXT);"
        "CREATE TABLE TC_form (code TEXT, kanj TEXT);"
        "CREATE TABLE TC_ISO3166 (code TEXT, kanj TEXT);"
        "CREATE TABLE TC_route (code TEXT, kanj TEXT);"
        "CREATE TABLE TC_test (code TEXT, kanj TEXT);"
        "CREATE TABLE TC_time (code TEXT, kanj TEXT);"
        "CREATE TABLE TC_unit (code TEXT, kanj TEXT);"
        "CREATE TABLE TC_company (code TEXT, kanj TEXT);"
        "CREATE TABLE TC_DateFormat (DTD_date TEXT, DTD_format TEXT, code TEXT, form TEXT);");
  }

  void Insert(const std::string& table,
              const std::vector<std::pair<std::string, db::Param>>& cells) {
    db_.InsertRow(table, cells);
  }

 private:
  TempDir dir_;
  db::Database db_;
};

}  // namespace corvane::test

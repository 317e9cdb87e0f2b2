/*
 * Reads the TC_OutsideCode rows in Seq_Num order and checks each one against the database before
 * returning any. The three source columns must exist, each row must name a table and a field, and
 * that table must have ID, Version and the named field. The first row that fails a check throws,
 * so a partly valid table yields no entries.
 */
#include "codes/outside_code.h"

#include "core/error.h"

namespace corvane::codes {
namespace {

// The case key columns the selection of a case's rows relies on.
void RequireCaseTable(db::Database& db, const std::string& table) {
  db.RequireTable(table);
  db.RequireColumn(table, "ID");
  db.RequireColumn(table, "Version");
}

OutsideCodeEntry CheckedEntry(db::Database& db, const db::Row& row, size_t number) {
  OutsideCodeEntry entry{row.Text("Table"), row.Text("CODE"), row.Text("Field")};
  if (entry.table.empty() || entry.field.empty()) {
    throw DataError(error_code::kBadDefinition,
                    std::string(kOutsideCodeTable) + " の " + std::to_string(number) +
                        " 行目にテーブル名または列名がありません",
                    db.path());
  }
  RequireCaseTable(db, entry.table);
  db.RequireColumn(entry.table, entry.field);
  return entry;
}

}  // namespace

std::vector<OutsideCodeEntry> ReadOutsideCodeEntries(db::Database& db) {
  for (const char* column : {"Table", "CODE", "Field"}) db.RequireColumn(kOutsideCodeTable, column);
  const auto rows = db.Query(R"(SELECT "Table", CODE, Field FROM TC_OutsideCode ORDER BY Seq_Num)");
  std::vector<OutsideCodeEntry> entries;
  entries.reserve(rows.size());
  // i + 1 makes the first row number 1 in the message.
  for (size_t i = 0; i < rows.size(); ++i) entries.push_back(CheckedEntry(db, rows[i], i + 1));
  return entries;
}

}  // namespace corvane::codes

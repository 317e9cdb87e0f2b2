/*
 * Reads and empties the case data of a caller's open Database. The stored-case lists query
 * safetyreport in kStoredOrder and add an optional WHERE clause. CaseTables merges the tables
 * named by both definition tables, validating each name, and CountCaseRows and EmptyCaseTables
 * work only on that list, so a bad definition throws before any row is counted or deleted.
 * IsCaseStored reads the definitions leniently instead, skipping names it cannot query. No
 * function here opens a transaction; EmptyCaseTables runs in the caller's.
 */
#include "db/case_tables.h"

#include <strings.h>

#include <algorithm>

#include "core/error.h"
#include "db/element_grid.h"
#include "db/history.h"

namespace corvane::db {
namespace {

constexpr const char* kReports = "safetyreport";

// Rows come in the order they were stored, one entry per safetyreport row.
std::vector<Row> SafetyReports(Database& db, const std::string& columns,
                               const std::string& condition = {}, const Params& params = {}) {
  db.RequireTable(kReports);
  // `columns` and `condition` are raw SQL text; a condition must begin with a space, as " WHERE ID
  // = ?" does, to sit between the table name and ORDER BY.
  return db.Query("SELECT " + columns + " FROM " + Database::Quote(kReports) + condition +
                      " ORDER BY " + kStoredOrder,
                  params);
}

// A definition naming one of the program's own tables would let the reset wipe the
// configuration or the record of who changed what.
bool IsOwnTable(const std::string& name) {
  // Prefixes and the history name are compared ignoring letter case, so "Pg_stats" is refused as
  // well as "pg_stats".
  return strncasecmp(name.c_str(), "TC_", 3) == 0 || strncasecmp(name.c_str(), "sqlite_", 7) == 0 ||
         strncasecmp(name.c_str(), "pg_", 3) == 0 || strcasecmp(name.c_str(), kHistoryTable) == 0;
}

// The case tables named by one definition table, in definition order. Definition, code and
// history tables are never case tables.
std::vector<std::string> CaseTablesOf(Database& db, const char* definitions) {
  db.RequireTable(definitions);
  std::vector<std::string> tables;
  for (const auto& row :
       db.Query("SELECT name FROM " + Database::Quote(definitions) + " ORDER BY ID, Sub_ID")) {
    const auto name = row.Text("name");
    if (IsOwnTable(name)) {
      throw DataError(
          error_code::kBadDefinition,
          std::string(definitions) + " が症例テーブルでない \"" + name + "\" を指定しています");
    }
    // An empty name is not an own table, so it reaches this check.
    if (name.empty() || !db.HasTable(name)) {
      throw DataError(
          error_code::kBadDefinition,
          std::string(definitions) + " が存在しないテーブル \"" + name + "\" を指定しています");
    }
    tables.push_back(name);
  }
  return tables;
}

}  // namespace

std::vector<CaseKey> StoredCaseKeys(Database& db) {
  std::vector<CaseKey> keys;
  for (const auto& row : SafetyReports(db, "ID, Version")) {
    keys.push_back({row.Text("ID"), row.Text("Version")});
  }
  return keys;
}

std::vector<std::string> StoredCaseIds(Database& db) {
  std::vector<std::string> ids;
  for (const auto& row : SafetyReports(db, "ID")) ids.push_back(row.Text("ID"));
  return ids;
}

std::vector<std::string> StoredCaseVersions(Database& db, const std::string& id) {
  std::vector<std::string> versions;
  for (const auto& row : SafetyReports(db, "Version", " WHERE ID = ?", {id})) {
    versions.push_back(row.Text("Version"));
  }
  return versions;
}

int CountStoredCases(Database& db) {
  db.RequireTable(kReports);
  // count(*) yields exactly one row, whose single cell is parsed from text.
  return std::stoi(*db.Query("SELECT count(*) FROM " + Database::Quote(kReports)).front()[0]);
}

bool IsCaseStored(Database& db, const CaseKey& key) {
  std::vector<std::string> tables = {kReports};
  for (const char* definitions : {kIcsrDefinitions, kMhlwDefinitions}) {
    // Unlike CaseTablesOf, a missing definition table is skipped here, not refused.
    if (!db.HasTable(definitions)) continue;
    for (const auto& row : db.Query("SELECT name FROM " + Database::Quote(definitions))) {
      tables.push_back(row.Text("name"));
    }
  }
  for (const auto& table : tables) {
    // Faults of the definitions are for the job to report; here they hold no case.
    if (table.empty() || strncasecmp(table.c_str(), "TC_", 3) == 0) continue;
    // safetyreport comes first in the list, so a case it holds is found with one query; a named
    // table lacking ID or Version cannot hold a case and is passed over.
    if (!db.HasColumn(table, "ID") || !db.HasColumn(table, "Version")) continue;
    const auto rows = db.Query(
        "SELECT 1 FROM " + Database::Quote(table) + " WHERE ID = ? AND Version = ? LIMIT 1",
        {key.id, key.version});
    // Stops at the first table that has a row of the case.
    if (!rows.empty()) return true;
  }
  return false;
}

std::vector<std::string> CaseTables(Database& db) {
  std::vector<std::string> tables;
  for (const char* definitions : {kIcsrDefinitions, kMhlwDefinitions}) {
    for (auto& table : CaseTablesOf(db, definitions)) {
      // Duplicates are found with SameName and the first spelling is kept: "Drug" from ICSR and
      // "drug" from MHLW give one entry, "Drug".
      if (std::none_of(tables.begin(), tables.end(),
                       [&](const std::string& known) { return SameName(known, table); })) {
        tables.push_back(std::move(table));
      }
    }
  }
  return tables;
}

int64_t CountCaseRows(Database& db, const CaseKey& key) {
  int64_t rows = 0;
  for (const auto& table : CaseTables(db)) {
    // Each table adds its count of rows with the key's ID and Version; stoll keeps large totals in
    // int64_t.
    rows += std::stoll(*db.Query("SELECT count(*) FROM " + Database::Quote(table) +
                                     " WHERE ID = ? AND Version = ?",
                                 {key.id, key.version})
                            .front()[0]);
  }
  return rows;
}

int64_t EmptyCaseTables(Database& db) {
  int64_t removed = 0;
  // CaseTables has checked every name before the first DELETE runs; Execute's affected-row counts
  // are summed.
  for (const auto& table : CaseTables(db)) {
    removed += db.Execute("DELETE FROM " + Database::Quote(table));
  }
  return removed;
}

}  // namespace corvane::db

#include "db/case_tables.h"

#include <strings.h>

#include "core/error.h"
#include "db/element_grid.h"

namespace corvane::db {
namespace {

constexpr const char* kReports = "safetyreport";

// Rows come in the order they were stored, one entry per safetyreport row.
std::vector<Row> SafetyReports(Database& db, const std::string& columns,
                               const std::string& condition = {}, const Params& params = {}) {
  db.RequireTable(kReports);
  return db.Query(
      "SELECT " + columns + " FROM " + Database::Quote(kReports) + condition + " ORDER BY rowid",
      params);
}

// The case tables named by one definition table, in its row order. Definition and code tables
// are never case tables: a definition naming one would wipe the program's own configuration.
std::vector<std::string> CaseTablesOf(Database& db, const char* definitions) {
  db.RequireTable(definitions);
  std::vector<std::string> tables;
  for (const auto& row :
       db.Query("SELECT name FROM " + Database::Quote(definitions) + " ORDER BY rowid")) {
    const auto name = row.Text("name");
    if (strncasecmp(name.c_str(), "TC_", 3) == 0 || strncasecmp(name.c_str(), "sqlite_", 7) == 0) {
      throw DataError(
          error_code::kBadDefinition,
          std::string(definitions) + " が症例テーブルでない \"" + name + "\" を指定しています");
    }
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
  return std::stoi(*db.Query("SELECT count(*) FROM " + Database::Quote(kReports)).front()[0]);
}

bool IsCaseStored(Database& db, const CaseKey& key) {
  std::vector<std::string> tables = {kReports};
  for (const char* definitions : {kIcsrDefinitions, kMhlwDefinitions}) {
    if (!db.HasTable(definitions)) continue;
    for (const auto& row : db.Query("SELECT name FROM " + Database::Quote(definitions))) {
      tables.push_back(row.Text("name"));
    }
  }
  for (const auto& table : tables) {
    // Faults of the definitions are for the job to report; here they hold no case.
    if (table.empty() || strncasecmp(table.c_str(), "TC_", 3) == 0) continue;
    if (!db.HasColumn(table, "ID") || !db.HasColumn(table, "Version")) continue;
    const auto rows = db.Query(
        "SELECT 1 FROM " + Database::Quote(table) + " WHERE ID = ? AND Version = ? LIMIT 1",
        {key.id, key.version});
    if (!rows.empty()) return true;
  }
  return false;
}

void EmptyCaseTables(Database& db) {
  std::vector<std::string> tables;
  for (const char* definitions : {kIcsrDefinitions, kMhlwDefinitions}) {
    for (auto& table : CaseTablesOf(db, definitions)) tables.push_back(std::move(table));
  }
  for (const auto& table : tables) db.Execute("DELETE FROM " + Database::Quote(table));
}

}  // namespace corvane::db

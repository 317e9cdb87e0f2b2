#include "db/case_tables.h"

#include <strings.h>

#include <algorithm>

#include "core/error.h"
#include "db/database.h"
#include "db/element_grid.h"
#include "db/history.h"

namespace corvane::db {
namespace {

// A definition naming one of the program's own tables would let the reset wipe the
// configuration or the record of who changed what.
bool IsOwnTable(const std::string& name) {
  return strncasecmp(name.c_str(), "TC_", 3) == 0 || strncasecmp(name.c_str(), "sqlite_", 7) == 0 ||
         strncasecmp(name.c_str(), "pg_", 3) == 0 || strcasecmp(name.c_str(), kHistoryTable) == 0;
}

void AddTablesOf(Database& db, const char* definitions, std::vector<std::string>& tables) {
  db.RequireTable(definitions);
  for (const auto& row :
       db.Query("SELECT name FROM " + Database::Quote(definitions) + " ORDER BY ID, Sub_ID")) {
    const auto name = row.Text("name");
    if (IsOwnTable(name)) {
      throw DataError(
          error_code::kBadDefinition,
          std::string(definitions) + " が症例テーブルでない \"" + name + "\" を指定しています");
    }
    if (name.empty() || !db.HasTable(name)) {
      throw DataError(
          error_code::kBadDefinition,
          std::string(definitions) + " が存在しないテーブル \"" + name + "\" を指定しています");
    }
    if (std::none_of(tables.begin(), tables.end(),
                     [&](const std::string& known) { return SameName(known, name); })) {
      tables.push_back(name);
    }
  }
}

}  // namespace

std::vector<std::string> CaseTables(Database& db) {
  std::vector<std::string> tables;
  for (const char* definitions : {kIcsrDefinitions, kMhlwDefinitions}) {
    AddTablesOf(db, definitions, tables);
  }
  return tables;
}

}  // namespace corvane::db

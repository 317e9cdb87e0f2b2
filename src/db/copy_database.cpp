#include "db/copy_database.h"

#include <set>
#include <utility>

#include "core/error.h"
#include "db/case_tables.h"
#include "db/database.h"
#include "db/history.h"

namespace corvane::db {
namespace {

using CaseKey = std::pair<std::string, std::string>;

std::set<CaseKey> CaseKeys(Database& db) {
  std::set<CaseKey> keys;
  for (const auto& row : db.Query("SELECT ID, Version FROM safetyreport")) {
    keys.emplace(row.Text("ID"), row.Text("Version"));
  }
  return keys;
}

// Nothing is written while a key of the source is already stored in the target.
void RefuseStoredKeys(const std::set<CaseKey>& source, Database& to) {
  std::string stored;
  for (const auto& key : CaseKeys(to)) {
    if (!source.contains(key)) continue;
    stored += (stored.empty() ? "" : ", ") + key.first + " / " + key.second;
  }
  if (!stored.empty()) {
    throw DbError(error_code::kDuplicateKey,
                  "コピー先に既に取り込まれている症例があるため、コピーしません: " + stored,
                  to.path());
  }
}

// The columns the source fills, without its own stored order: the target numbers the rows
// anew, in the same order.
std::vector<std::string> CopiedColumns(Database& from, Database& to, const std::string& table) {
  std::vector<std::string> columns;
  for (const auto& column : from.Columns(table)) {
    if (SameName(column, kStoredOrder)) continue;
    to.RequireColumn(table, column);
    columns.push_back(column);
  }
  return columns;
}

int64_t CopyTable(Database& from, Database& to, const std::string& table,
                  const std::string& order = kStoredOrder) {
  const auto columns = CopiedColumns(from, to, table);
  std::string list;
  for (const auto& column : columns) list += (list.empty() ? "" : ", ") + Database::Quote(column);
  int64_t copied = 0;
  for (const auto& row : from.Query("SELECT " + list + " FROM " + Database::Quote(table) +
                                    " ORDER BY " + order)) {
    std::vector<std::pair<std::string, Param>> cells;
    for (size_t i = 0; i < columns.size(); ++i) {
      if (row[i]) cells.emplace_back(columns[i], *row[i]);
    }
    to.InsertRow(table, cells);
    ++copied;
  }
  return copied;
}

}  // namespace

CopyCount CopyDatabase(Database& from, Database& to) {
  const ReadTransaction reading(from);
  Transaction transaction(to);
  const auto keys = CaseKeys(from);
  RefuseStoredKeys(keys, to);
  CopyCount count;
  count.cases = static_cast<int>(keys.size());
  for (const auto& table : CaseTables(from)) {
    to.RequireTable(table);
    count.rows += CopyTable(from, to, table);
  }
  // The kept R3 items belong to their cases; a source made before they were kept has none, and
  // one made before they had a stored order numbers them per case by S_Num.
  if (from.HasTable(kKeptItemsTable)) {
    to.RequireTable(kKeptItemsTable);
    count.rows += CopyTable(from, to, kKeptItemsTable,
                            from.HasColumn(kKeptItemsTable, kStoredOrder)
                                ? std::string(kStoredOrder)
                                : "ID, Version, S_Num");
  }
  for (const auto& entry : ReadHistory(from)) {
    AppendRecordedHistory(to, entry);
    ++count.history;
  }
  AppendHistory(to, {.job = "copy-db",
                     .row_count = count.rows,
                     .outcome = outcome::kOk,
                     .detail = std::to_string(count.cases) + " cases from " + from.path()});
  transaction.Commit();
  return count;
}

}  // namespace corvane::db

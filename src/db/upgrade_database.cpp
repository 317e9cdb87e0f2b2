#include "db/upgrade_database.h"

#include <algorithm>
#include <cctype>

#include "core/error.h"
#include "core/text_file.h"
#include "db/create_database.h"
#include "db/database.h"

namespace corvane::db {
namespace {

// The file's own columns, read afresh: the table is renamed and remade within the run, so the
// database's cached column lists would be stale.
std::vector<std::string> ColumnsOf(Database& db, const std::string& table) {
  std::vector<std::string> names;
  for (const auto& row : db.Query("SELECT name FROM pragma_table_info(?) ORDER BY cid", {table})) {
    names.push_back(row[0].value_or(""));
  }
  return names;
}

// SQLite names match without regard to ASCII case, and an older file may spell them otherwise.
bool Contains(const std::vector<std::string>& names, std::string_view name) {
  const auto lower = [](unsigned char c) { return std::tolower(c); };
  return std::any_of(names.begin(), names.end(), [&](const std::string& candidate) {
    return std::ranges::equal(candidate, name, {}, lower, lower);
  });
}

std::string JoinQuoted(const std::vector<std::string>& names) {
  std::string joined;
  for (const auto& name : names) {
    if (!joined.empty()) joined += ", ";
    joined += Database::Quote(name);
  }
  return joined;
}

struct CurrentTable {
  std::string name;
  std::string create_sql;
  std::vector<std::string> index_sql;
  bool stored_order = false;
};

// The database the scripts make, in memory: the current tables with the scripts' own CREATE text
// as SQLite keeps it and the rows the scripts fill in, so nothing here repeats the scripts.
Database CurrentDatabase(const std::string& sql_dir) {
  Database current = Database::CreateNew(":memory:");
  Transaction transaction(current);
  for (const auto& file : SchemaFiles(sql_dir)) {
    current.ExecuteScript(core::ReadWholeText(file, core::Encoding::kUtf8));
  }
  transaction.Commit();
  return current;
}

std::vector<CurrentTable> CurrentTables(Database& current) {
  std::vector<CurrentTable> tables;
  for (const auto& row : current.Query(
           "SELECT name, sql FROM sqlite_master WHERE type = 'table' "
           "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid")) {
    const auto name = row[0].value_or("");
    CurrentTable table{name, row[1].value_or(""), {},
                       Contains(ColumnsOf(current, name), kStoredOrder)};
    for (const auto& index : current.Query(
             "SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? "
             "AND sql IS NOT NULL ORDER BY rowid",
             {name})) {
      table.index_sql.push_back(index[0].value_or(""));
    }
    tables.push_back(std::move(table));
  }
  return tables;
}

// A table the earlier release did not have at all (such as the history) is made as the scripts
// make it, with the rows they fill in; without it every job that writes would fail after the
// upgrade.
int64_t AddMissingTable(Database& db, Database& current, const CurrentTable& table) {
  db.ExecuteScript(table.create_sql);
  for (const auto& index : table.index_sql) db.ExecuteScript(index);
  const auto columns = ColumnsOf(current, table.name);
  std::string marks;
  for (size_t i = 0; i < columns.size(); ++i) marks += i == 0 ? "?" : ", ?";
  const std::string insert = "INSERT INTO " + Database::Quote(table.name) + " (" +
                             JoinQuoted(columns) + ") VALUES (" + marks + ")";
  int64_t rows = 0;
  for (const auto& row : current.Query("SELECT " + JoinQuoted(columns) + " FROM " +
                                       Database::Quote(table.name) + " ORDER BY rowid")) {
    Params values;
    for (size_t i = 0; i < row.size(); ++i) {
      if (row[i]) {
        values.emplace_back(*row[i]);
      } else {
        values.emplace_back(nullptr);
      }
    }
    rows += db.Execute(insert, values);
  }
  return rows;
}

}  // namespace

UpgradeCount UpgradeDatabaseFile(Database& db, const std::string& sql_dir) {
  if (db.IsServer()) return {};
  Database current = CurrentDatabase(sql_dir);
  const auto tables = CurrentTables(current);
  UpgradeCount count;
  Transaction transaction(db);
  for (const auto& table : tables) {
    if (!db.HasTable(table.name)) {
      count.rows += AddMissingTable(db, current, table);
      ++count.tables;
      continue;
    }
    if (!table.stored_order) continue;
    const auto old_columns = ColumnsOf(db, table.name);
    if (Contains(old_columns, kStoredOrder)) continue;
    // The old table steps aside (its indexes go with it) so that the new one is made by the
    // scripts' text under its own name; both names are checked ones.
    const std::string old_name = table.name + "_before_upgrade";
    if (db.HasTable(old_name)) {
      throw DbError(error_code::kPathAccess,
                    "更新用の一時テーブルと同じ名前のテーブルがあるため、更新できません", old_name);
    }
    db.ExecuteScript("ALTER TABLE " + Database::Quote(table.name) + " RENAME TO " +
               Database::Quote(old_name));
    db.ExecuteScript(table.create_sql);
    std::vector<std::string> shared;
    for (const auto& column : ColumnsOf(db, table.name)) {
      if (Contains(old_columns, column)) shared.push_back(column);
    }
    const auto columns = JoinQuoted(shared);
    // The old file's stored order was its rowid; the new key numbers the rows in that order.
    count.rows += db.Execute("INSERT INTO " + Database::Quote(table.name) + " (" + columns +
                             ") SELECT " + columns + " FROM " + Database::Quote(old_name) +
                             " ORDER BY rowid");
    db.ExecuteScript("DROP TABLE " + Database::Quote(old_name));
    for (const auto& index : table.index_sql) db.ExecuteScript(index);
    ++count.tables;
  }
  transaction.Commit();
  return count;
}

void RequireCurrentCaseTables(Database& db) {
  if (db.IsServer()) return;
  const auto rows = db.Query(
      "SELECT count(*), coalesce(sum(name = ?), 0) FROM pragma_table_info('safetyreport')",
      {std::string(kStoredOrder)});
  if (rows.at(0)[0].value_or("0") != "0" && rows.at(0)[1].value_or("0") == "0") {
    throw DbError(error_code::kDatabaseOpen,
                  "症例データベース " + db.path() +
                      " は以前の版の形式です（症例テーブルに Seq_Num 列がありません）。"
                      "保存された症例はそのままです。corvane-cli upgrade-db を実行して更新してください");
  }
}

Database OpenCaseDatabase(const std::string& data_source, int lock_wait_ms) {
  Database db(data_source, lock_wait_ms);
  RequireCurrentCaseTables(db);
  return db;
}

}  // namespace corvane::db

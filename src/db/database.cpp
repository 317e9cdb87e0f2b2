#include "db/database.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/error.h"

namespace corvane::db {
namespace {

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// SQL folds only ASCII letters in identifiers. Column names are compared for every value a
// report reads, so this stays a plain loop.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] && FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

bool IsBusy(int code) { return (code & 0xFF) == SQLITE_BUSY || (code & 0xFF) == SQLITE_LOCKED; }

Cause CauseOf(int code) {
  switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Cause::kBusy;
    case SQLITE_FULL:
      return Cause::kDiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
      return Cause::kPermission;
    default:
      return Cause::kOther;
  }
}

// SQLite's own text stays in the parentheses: it is what a support engineer searches for.
std::string DatabaseFailure(const SQLite::Exception& e) {
  if (IsBusy(e.getErrorCode())) {
    return std::string("データベースを他のジョブが使用中で、待っても空きませんでした（") + e.what() +
           "）";
  }
  if (CauseOf(e.getErrorCode()) == Cause::kDiskFull) {
    return std::string("ディスクの空きがありません（") + e.what() + "）";
  }
  return std::string("データベースエラー（") + e.what() + "）";
}

DbError Failure(const SQLite::Exception& e, std::string place) {
  return DbError(e.getErrorCode(), DatabaseFailure(e), std::move(place),
                 CauseOf(e.getErrorCode()));
}

// The statement names the place of a failure; a long one is cut so that the cause, which
// follows it in the message, stays readable.
std::string StatementPlace(std::string_view sql) {
  constexpr size_t kShown = 100;
  if (sql.size() <= kShown) return std::string(sql);
  size_t cut = kShown;
  while (cut > 0 && (static_cast<unsigned char>(sql[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8
  return std::string(sql.substr(0, cut)) + "…";
}

[[noreturn]] void Rethrow(const SQLite::Exception& e, std::string_view sql) {
  throw Failure(e, StatementPlace(sql));
}

void Bind(SQLite::Statement& statement, const Params& params) {
  for (size_t i = 0; i < params.size(); ++i) {
    const int index = static_cast<int>(i + 1);
    std::visit(
        [&](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, std::nullptr_t>) {
            statement.bind(index);
          } else {
            statement.bind(index, value);
          }
        },
        params[i]);
  }
}

// The statement and its values as one text; the tags and lengths keep different values apart.
std::string CacheKey(std::string_view sql, const Params& params) {
  std::string key(sql);
  for (const auto& param : params) {
    key += '\0';
    std::visit(
        [&](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, std::nullptr_t>) {
            key += 'n';
          } else if constexpr (std::is_same_v<T, std::string>) {
            key += 's' + std::to_string(value.size()) + ':' + value;
          } else {
            key += 'i' + std::to_string(value);
          }
        },
        param);
  }
  return key;
}

// An SQLite file begins with this header; anything else is refused before SQLite sees it.
bool LooksLikeDatabase(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char header[16] = {};
  in.read(header, sizeof header);
  return in.gcount() == sizeof header && std::string_view(header, 15) == "SQLite format 3";
}

}  // namespace

const Value& Row::Get(std::string_view column) const {
  for (size_t i = 0; i < names_->size(); ++i) {
    if (EqualsIgnoreCase((*names_)[i], column)) return values_[i];
  }
  throw DataError(error_code::kBadDefinition,
                  "検索結果に列 \"" + std::string(column) + "\" がありません");
}

Database::Database(const std::string& path, int lock_wait_ms) : path_(path) {
  std::error_code ec;
  if (path.empty()) {
    throw DbError(error_code::kDatabaseOpen, "データベースファイルが設定されていません（[DATA]）",
                  path, Cause::kNotSet);
  }
  if (!std::filesystem::is_regular_file(path, ec)) {
    throw DbError(error_code::kDatabaseOpen, "データベースファイルが見つかりません", path,
                  Cause::kNotFound);
  }
  if (!LooksLikeDatabase(path)) {
    throw DbError(error_code::kDatabaseOpen, "症例データベースのファイルではありません", path);
  }
  try {
    // A connection belongs to one job on one thread, so SQLite need not lock it per call.
    db_ = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_NOMUTEX);
    db_->setBusyTimeout(lock_wait_ms);
    db_->exec("PRAGMA foreign_keys = ON");
    // Readers then go on while another job writes.
    if (db_->execAndGet("PRAGMA journal_mode").getString() != "wal") {
      db_->exec("PRAGMA journal_mode = WAL");
    }
    db_->execAndGet("SELECT count(*) FROM sqlite_master");
  } catch (const SQLite::Exception& e) {
    if (IsBusy(e.getErrorCode())) throw Failure(e, path);
    throw DbError(error_code::kDatabaseOpen,
                  std::string("データベースを開けません（") + e.what() + "）", path,
                  CauseOf(e.getErrorCode()));
  }
}

Database::~Database() {
  // Statements must go before the connection they belong to.
  statements_.clear();
}
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;

Database Database::CreateNew(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    throw DbError(error_code::kPathAccess, "ファイルが既にあるため、上書きしません", path);
  }
  Database database;
  database.path_ = path;
  try {
    database.db_ =
        std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  } catch (const SQLite::Exception& e) {
    throw DbError(error_code::kPathAccess,
                  std::string("データベースを作成できません（") + e.what() + "）", path);
  }
  return database;
}

SQLite::Database& Database::raw() { return *db_; }

SQLite::Statement& Database::Prepare(std::string_view sql) {
  const std::string key(sql);
  auto found = statements_.find(key);
  if (found == statements_.end()) {
    try {
      found = statements_.emplace(key, std::make_unique<SQLite::Statement>(*db_, key)).first;
    } catch (const SQLite::Exception& e) {
      Rethrow(e, sql);
    }
  }
  auto& statement = *found->second;
  statement.tryReset();
  statement.clearBindings();
  return statement;
}

std::vector<Row> Database::Query(std::string_view sql, const Params& params) {
  auto& statement = Prepare(sql);
  std::vector<Row> rows;
  try {
    Bind(statement, params);
    auto names = std::make_shared<std::vector<std::string>>();
    for (int i = 0; i < statement.getColumnCount(); ++i)
      names->push_back(statement.getColumnName(i));
    while (statement.executeStep()) {
      std::vector<Value> values;
      values.reserve(names->size());
      for (int i = 0; i < statement.getColumnCount(); ++i) {
        const auto column = statement.getColumn(i);
        if (column.isNull()) {
          values.emplace_back(std::nullopt);
        } else {
          values.emplace_back(column.getString());
        }
      }
      rows.emplace_back(names, std::move(values));
    }
    statement.reset();
  } catch (const SQLite::Exception& e) {
    // A failed step leaves its error on the statement; reset() would throw it again.
    statement.tryReset();
    Rethrow(e, sql);
  }
  return rows;
}

// Every row written (the import's thousands) passes here, so an empty cache is left alone.
void Database::ForgetCachedRows() {
  if (!cached_rows_.empty()) cached_rows_.clear();
}

const std::vector<Row>& Database::QueryCached(std::string_view sql, const Params& params) {
  if (read_transactions_ == 0) ForgetCachedRows();
  auto key = CacheKey(sql, params);
  auto found = cached_rows_.find(key);
  if (found == cached_rows_.end()) {
    found = cached_rows_.emplace(std::move(key), Query(sql, params)).first;
  }
  return found->second;
}

int Database::Execute(std::string_view sql, const Params& params) {
  ForgetCachedRows();
  auto& statement = Prepare(sql);
  try {
    Bind(statement, params);
    const int changed = statement.exec();
    statement.reset();
    return changed;
  } catch (const SQLite::Exception& e) {
    statement.tryReset();
    Rethrow(e, sql);
  }
}

void Database::ExecuteScript(const std::string& sql) {
  ForgetCachedRows();
  statements_.clear();
  columns_.clear();
  try {
    db_->exec(sql);
  } catch (const SQLite::Exception& e) {
    Rethrow(e, "script");
  }
}

bool Database::HasTable(std::string_view table) {
  if (columns_.contains(table)) return true;
  const auto rows = Query(
      "SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND name = ? "
      "COLLATE NOCASE",
      {std::string(table)});
  return !rows.empty();
}

const std::vector<std::string>& Database::Columns(std::string_view table) {
  if (const auto found = columns_.find(table); found != columns_.end()) return found->second;
  RequireTable(table);
  std::vector<std::string> names;
  for (const auto& row :
       Query("SELECT name FROM pragma_table_info(?) ORDER BY cid", {std::string(table)})) {
    names.push_back(*row[0]);
  }
  return columns_.emplace(std::string(table), std::move(names)).first->second;
}

bool Database::HasColumn(std::string_view table, std::string_view column) {
  if (!HasTable(table)) return false;
  const auto& names = Columns(table);
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& name) { return EqualsIgnoreCase(name, column); });
}

void Database::RequireTable(std::string_view table) {
  if (table.empty() || !HasTable(table)) {
    throw DataError(error_code::kBadDefinition,
                    "テーブル \"" + std::string(table) + "\" が症例データベースにありません",
                    path_);
  }
}

void Database::RequireColumn(std::string_view table, std::string_view column) {
  if (!HasColumn(table, column)) {
    RequireTable(table);
    throw DataError(
        error_code::kBadDefinition,
        "テーブル \"" + std::string(table) + "\" に列 \"" + std::string(column) + "\" がありません",
        path_);
  }
}

std::string Database::Quote(std::string_view identifier) {
  std::string quoted = "\"";
  for (char c : identifier) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

void Database::InsertRow(std::string_view table,
                         const std::vector<std::pair<std::string, Param>>& cells) {
  RequireTable(table);
  std::string columns, marks;
  Params params;
  for (const auto& [column, value] : cells) {
    RequireColumn(table, column);
    if (!params.empty()) {
      columns += ", ";
      marks += ", ";
    }
    columns += Quote(column);
    marks += "?";
    params.push_back(value);
  }
  Execute("INSERT INTO " + Quote(table) + " (" + columns + ") VALUES (" + marks + ")", params);
}

Transaction::Transaction(Database& db) {
  try {
    transaction_ = std::make_unique<SQLite::Transaction>(db.raw(), SQLite::TransactionBehavior::IMMEDIATE);
  } catch (const SQLite::Exception& e) {
    throw Failure(e, "BEGIN");
  }
}

Transaction::~Transaction() = default;

void Transaction::Commit() {
  try {
    transaction_->commit();
  } catch (const SQLite::Exception& e) {
    throw Failure(e, "COMMIT");
  }
}

ReadTransaction::ReadTransaction(Database& db) : db_(db) {
  try {
    db_.raw().exec("BEGIN");
    ++db_.read_transactions_;
  } catch (const SQLite::Exception& e) {
    throw DbError(e.getErrorCode(), DatabaseFailure(e), "BEGIN");
  }
}

ReadTransaction::~ReadTransaction() {
  --db_.read_transactions_;
  db_.ForgetCachedRows();
  // Nothing was written, so ending it cannot lose work; a failure here has nothing to report.
  try {
    db_.raw().exec("ROLLBACK");
  } catch (const SQLite::Exception&) {
  }
}

}  // namespace corvane::db

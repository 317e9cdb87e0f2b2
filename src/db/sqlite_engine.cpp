#include "db/sqlite_engine.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "core/error.h"
#include "db/statement_place.h"

namespace corvane::db {
namespace {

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
    return std::string("データベースを他のジョブが使用中で、待っても空きませんでした（") +
           e.what() + "）";
  }
  if (CauseOf(e.getErrorCode()) == Cause::kDiskFull) {
    return std::string("ディスクの空きがありません（") + e.what() + "）";
  }
  return std::string("データベースエラー（") + e.what() + "）";
}

int ErrorCodeOf(const SQLite::Exception& e) {
  const int extended = e.getExtendedErrorCode();
  if (extended == SQLITE_CONSTRAINT_UNIQUE || extended == SQLITE_CONSTRAINT_PRIMARYKEY) {
    return error_code::kDuplicateKey;
  }
  return e.getErrorCode();
}

DbError Failure(const SQLite::Exception& e, std::string place) {
  return DbError(ErrorCodeOf(e), DatabaseFailure(e), std::move(place), CauseOf(e.getErrorCode()));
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

// An SQLite file begins with this header; anything else is refused before SQLite sees it.
bool LooksLikeDatabase(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char header[16] = {};
  in.read(header, sizeof header);
  return in.gcount() == sizeof header && std::string_view(header, 15) == "SQLite format 3";
}

}  // namespace

SqliteEngine::SqliteEngine(std::unique_ptr<SQLite::Database> db) : db_(std::move(db)) {}

SqliteEngine::~SqliteEngine() {
  // Statements must go before the connection they belong to.
  statements_.clear();
}

std::unique_ptr<SqliteEngine> SqliteEngine::Open(const std::string& path, int lock_wait_ms) {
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
    auto db =
        std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_NOMUTEX);
    db->setBusyTimeout(lock_wait_ms);
    db->exec("PRAGMA foreign_keys = ON");
    // Readers then go on while another job writes.
    if (db->execAndGet("PRAGMA journal_mode").getString() != "wal") {
      // Another job opening the same file at this moment may hold it; it then goes on in the
      // file's mode, which serves as well.
      try {
        db->exec("PRAGMA journal_mode = WAL");
      } catch (const SQLite::Exception& e) {
        if (!IsBusy(e.getErrorCode())) throw;
      }
    }
    db->execAndGet("SELECT count(*) FROM sqlite_master");
    return std::unique_ptr<SqliteEngine>(new SqliteEngine(std::move(db)));
  } catch (const SQLite::Exception& e) {
    if (IsBusy(e.getErrorCode())) throw Failure(e, path);
    throw DbError(error_code::kDatabaseOpen,
                  std::string("データベースを開けません（") + e.what() + "）", path,
                  CauseOf(e.getErrorCode()));
  }
}

std::unique_ptr<SqliteEngine> SqliteEngine::Create(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    throw DbError(error_code::kPathAccess, "ファイルが既にあるため、上書きしません", path);
  }
  try {
    auto db =
        std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // A new file starts in write-ahead mode, so that jobs opening it together never race to
    // switch it.
    db->exec("PRAGMA journal_mode = WAL");
    return std::unique_ptr<SqliteEngine>(new SqliteEngine(std::move(db)));
  } catch (const SQLite::Exception& e) {
    throw DbError(error_code::kPathAccess,
                  std::string("データベースを作成できません（") + e.what() + "）", path);
  }
}

SQLite::Statement& SqliteEngine::Prepare(std::string_view sql) {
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

std::vector<Row> SqliteEngine::Query(std::string_view sql, const Params& params) {
  auto& statement = Prepare(sql);
  std::vector<Row> rows;
  try {
    Bind(statement, params);
    auto names = std::make_shared<std::vector<std::string>>();
    const int count = statement.getColumnCount();
    for (int i = 0; i < count; ++i) names->push_back(statement.getColumnName(i));
    // A report reads tens of thousands of values through here. A column object reads the
    // value of the row the statement stands on when asked, so one per column, made on the
    // first row, serves every row instead of one made for each value.
    std::vector<SQLite::Column> columns;
    while (statement.executeStep()) {
      for (int i = static_cast<int>(columns.size()); i < count; ++i) {
        columns.push_back(statement.getColumn(i));
      }
      std::vector<Value> values;
      values.reserve(names->size());
      for (const auto& column : columns) {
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

// SQLite's own C interface, without a copy or a wrapper object per value: this is the path of
// a job that reads a whole case. The statement is prepared for the call alone. The values are
// the text Query copies.
void SqliteEngine::ForEachRow(std::string_view sql, const Params& params, const RowVisitor& visit) {
  sqlite3* handle = db_->getHandle();
  const auto check = [&](int code) {
    if (code != SQLITE_OK) Rethrow(SQLite::Exception(handle, code), sql);
  };
  sqlite3_stmt* prepared = nullptr;
  check(sqlite3_prepare_v2(handle, sql.data(), static_cast<int>(sql.size()), &prepared, nullptr));
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(prepared,
                                                                        &sqlite3_finalize);
  for (size_t i = 0; i < params.size(); ++i) {
    const int index = static_cast<int>(i + 1);
    check(std::visit(
        [&](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, std::nullptr_t>) {
            return sqlite3_bind_null(prepared, index);
          } else if constexpr (std::is_same_v<T, std::string>) {
            return sqlite3_bind_text(prepared, index, value.data(), static_cast<int>(value.size()),
                                     SQLITE_TRANSIENT);
          } else {
            return sqlite3_bind_int64(prepared, index, value);
          }
        },
        params[i]));
  }
  const int count = sqlite3_column_count(prepared);
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.emplace_back(sqlite3_column_name(prepared, i));
  std::vector<std::optional<std::string_view>> values(names.size());
  int code;
  while ((code = sqlite3_step(prepared)) == SQLITE_ROW) {
    for (int i = 0; i < count; ++i) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(prepared, i));
      if (text == nullptr) {
        // Null, unless SQLite ran out of memory making the text.
        if (sqlite3_errcode(handle) == SQLITE_NOMEM) check(SQLITE_NOMEM);
        values[i].reset();
        continue;
      }
      values[i].emplace(text, static_cast<size_t>(sqlite3_column_bytes(prepared, i)));
    }
    visit(names, values);
  }
  if (code != SQLITE_DONE) check(code);
}

int SqliteEngine::Execute(std::string_view sql, const Params& params) {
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

void SqliteEngine::ExecuteScript(const std::string& sql) {
  statements_.clear();
  Exec(sql.c_str(), "script");
}

void SqliteEngine::Exec(const char* sql, std::string_view place) {
  try {
    db_->exec(sql);
  } catch (const SQLite::Exception& e) {
    Rethrow(e, place);
  }
}

void SqliteEngine::Begin(TransactionKind kind) {
  if (kind == TransactionKind::kWrite) {
    Exec("BEGIN IMMEDIATE", "BEGIN");
    return;
  }
  // The first read fixes what the transaction sees; without it the snapshot would start late.
  Exec("BEGIN", "BEGIN");
  Exec("SELECT count(*) FROM sqlite_master", "BEGIN");
}

void SqliteEngine::Commit() { Exec("COMMIT", "COMMIT"); }

void SqliteEngine::Rollback() noexcept {
  // A rollback after a failed commit or a lost connection has nothing left to undo.
  sqlite3_exec(db_->getHandle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

std::optional<std::string> SqliteEngine::StoredTableName(std::string_view table) {
  const auto rows = Query(
      "SELECT name FROM sqlite_master WHERE type IN ('table','view') AND name = ? COLLATE NOCASE",
      {std::string(table)});
  if (rows.empty()) return std::nullopt;
  return rows.front()[0];
}

std::vector<std::string> SqliteEngine::ColumnNames(const std::string& stored_table) {
  std::vector<std::string> names;
  for (const auto& row :
       Query("SELECT name FROM pragma_table_info(?) ORDER BY cid", {stored_table})) {
    names.push_back(*row[0]);
  }
  return names;
}

std::vector<std::string> SqliteEngine::TableNames() {
  std::vector<std::string> names;
  for (const auto& row : Query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                               "LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name",
                               {})) {
    names.push_back(*row[0]);
  }
  return names;
}

}  // namespace corvane::db

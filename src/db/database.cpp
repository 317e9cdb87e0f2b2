#include "db/database.h"

#include <algorithm>

#include "core/error.h"
#include "db/data_source.h"
#include "db/pg_engine.h"
#include "db/sqlite_engine.h"

namespace corvane::db {
namespace {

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

}  // namespace

Database::Database(const std::string& data_source, int lock_wait_ms)
    : server_(IsServerUri(data_source)) {
  if (server_) {
    shown_ = RedactedUri(data_source);
    engine_ = PgEngine::Open(data_source, lock_wait_ms);
  } else {
    shown_ = data_source;
    engine_ = SqliteEngine::Open(data_source, lock_wait_ms);
  }
}

Database::~Database() = default;
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;

Database Database::CreateNew(const std::string& data_source) {
  if (IsServerUri(data_source)) return Database(data_source);
  Database database;
  database.shown_ = data_source;
  database.engine_ = SqliteEngine::Create(data_source);
  return database;
}

std::vector<Row> Database::Query(std::string_view sql, const Params& params) {
  return engine_->Query(sql, params);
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
  return engine_->Execute(sql, params);
}

void Database::InsertLater(std::string_view table, std::string_view insert, const Params& values) {
  ForgetCachedRows();
  if (rows_at_once_) {
    engine_->Execute(insert, values);
  } else {
    engine_->InsertLater(table, insert, values);
  }
}

void Database::ExecuteScript(const std::string& sql) {
  ForgetCachedRows();
  columns_.clear();
  engine_->ExecuteScript(sql);
}

// A table found is asked for its columns next nearly always, so they are read with it: one look
// at the catalogue per table instead of one per question.
bool Database::HasTable(std::string_view table) {
  if (columns_.contains(table)) return true;
  if (table.empty()) return false;
  const auto stored = engine_->StoredTableName(table);
  if (!stored) return false;
  columns_.emplace(std::string(table), engine_->ColumnNames(*stored));
  return true;
}

const std::vector<std::string>& Database::Columns(std::string_view table) {
  RequireTable(table);
  return columns_.find(table)->second;
}

bool Database::HasColumn(std::string_view table, std::string_view column) {
  if (!HasTable(table)) return false;
  const auto& names = Columns(table);
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& name) { return SameName(name, column); });
}

void Database::RequireTable(std::string_view table) {
  if (!HasTable(table)) {
    throw DataError(error_code::kBadDefinition,
                    "テーブル \"" + std::string(table) + "\" が症例データベースにありません",
                    shown_);
  }
}

void Database::RequireColumn(std::string_view table, std::string_view column) {
  if (!HasColumn(table, column)) {
    RequireTable(table);
    throw DataError(
        error_code::kBadDefinition,
        "テーブル \"" + std::string(table) + "\" に列 \"" + std::string(column) + "\" がありません",
        shown_);
  }
}

// Names match without regard to letter case on both engines; PostgreSQL keeps the names the
// scripts create in lower case and matches a quoted name exactly, so quoted names are written in
// lower case. Only ASCII letters fold, as they do in the server.
std::string Database::Quote(std::string_view identifier) {
  std::string quoted = "\"";
  for (char c : identifier) {
    if (c == '"') quoted += '"';
    quoted += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return quoted + "\"";
}

std::string Database::StoredColumnName(std::string_view table, std::string_view column) {
  RequireColumn(table, column);
  const auto& names = Columns(table);
  return *std::find_if(names.begin(), names.end(),
                       [&](const std::string& name) { return SameName(name, column); });
}

// A name as the catalogue spells it matches on both engines when quoted as it stands.
std::string Database::QuoteStored(std::string_view stored) {
  std::string quoted = "\"";
  for (char c : stored) {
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
    if (!params.empty()) {
      columns += ", ";
      marks += ", ";
    }
    columns += QuoteStored(StoredColumnName(table, column));
    marks += "?";
    params.push_back(value);
  }
  InsertLater(table, "INSERT INTO " + Quote(table) + " (" + columns + ") VALUES (" + marks + ")",
              params);
}

Transaction::Transaction(Database& db, TransactionKind kind) : engine_(db.engine()) {
  engine_.Begin(kind);
}

Transaction::~Transaction() {
  if (open_) engine_.Rollback();
}

void Transaction::Commit() {
  engine_.Commit();  // a failed commit is rolled back by the destructor
  open_ = false;
}

ReadTransaction::ReadTransaction(Database& db) : db_(db) {
  db_.engine().Begin(TransactionKind::kSnapshot);
  ++db_.read_transactions_;
}

ReadTransaction::~ReadTransaction() {
  --db_.read_transactions_;
  db_.ForgetCachedRows();
  // Nothing was written, so ending it cannot lose work.
  db_.engine().Rollback();
}

}  // namespace corvane::db

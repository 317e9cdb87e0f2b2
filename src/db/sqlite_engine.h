#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "db/engine.h"

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace corvane::db {

// The embedded engine: one SQLite file, the default case database.
class SqliteEngine : public Engine {
 public:
  // Opens an existing database file; never creates one. Throws DbError (kDatabaseOpen).
  // A statement that meets another job's lock waits up to `lock_wait_ms`.
  static std::unique_ptr<SqliteEngine> Open(const std::string& path, int lock_wait_ms);
  // Creates a new, empty database file; refuses a path that already exists.
  static std::unique_ptr<SqliteEngine> Create(const std::string& path);
  ~SqliteEngine() override;

  std::vector<Row> Query(std::string_view sql, const Params& params) override;
  int Execute(std::string_view sql, const Params& params) override;
  // A file has no round trips to save: every row is stored at once.
  void InsertLater(std::string_view, std::string_view insert, const Params& values) override {
    Execute(insert, values);
  }
  void Flush() override {}
  void ForEachRow(std::string_view sql, const Params& params, const RowVisitor& visit) override;
  void ExecuteScript(const std::string& sql) override;
  void Begin(TransactionKind kind) override;
  void Commit() override;
  void Rollback() noexcept override;
  std::optional<std::string> StoredTableName(std::string_view table) override;
  std::vector<std::string> ColumnNames(const std::string& stored_table) override;
  std::vector<std::string> TableNames() override;
  std::string UserName() override { return {}; }

 private:
  explicit SqliteEngine(std::unique_ptr<SQLite::Database> db);
  SQLite::Statement& Prepare(std::string_view sql);
  void Exec(const char* sql, std::string_view place);

  std::unique_ptr<SQLite::Database> db_;
  std::unordered_map<std::string, std::unique_ptr<SQLite::Statement>> statements_;
};

}  // namespace corvane::db

#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "db/engine.h"

struct pg_conn;
struct pg_result;

namespace corvane::db {

// A team's shared case database on a PostgreSQL server, reached by a connection URI. The
// password comes from the user's password file or the environment, as libpq reads them.
class PgEngine : public Engine {
 public:
  // Connects; throws DbError (kDatabaseOpen) naming the server without any password.
  // A statement that waits for another job's lock longer than `lock_wait_ms` fails.
  static std::unique_ptr<PgEngine> Open(const std::string& uri, int lock_wait_ms);
  ~PgEngine() override;

  std::vector<Row> Query(std::string_view sql, const Params& params) override;
  int Execute(std::string_view sql, const Params& params) override;
  void ExecuteScript(const std::string& sql) override;
  void Begin(TransactionKind kind) override;
  void Commit() override;
  void Rollback() noexcept override;
  std::optional<std::string> StoredTableName(std::string_view table) override;
  std::vector<std::string> ColumnNames(const std::string& stored_table) override;
  std::vector<std::string> TableNames() override;
  std::string UserName() override;

 private:
  explicit PgEngine(pg_conn* connection) : connection_(connection) {}
  const std::string& Prepare(std::string_view sql);
  pg_result* Run(std::string_view sql, const Params& params);
  void Exec(const std::string& sql, std::string_view place);

  pg_conn* connection_;
  std::unordered_map<std::string, std::string> statements_;  // SQL text -> prepared name
};

}  // namespace corvane::db

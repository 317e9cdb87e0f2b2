#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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
  // Inside a writing transaction the statements go out in one pipeline, and the server's answers
  // are read when a batch is full or anything else is asked of the server.
  void ExecuteLater(std::string_view sql, const Params& params) override;
  void Flush() override;
  size_t HeldBack() const override { return held_back_; }
  void ExecuteScript(const std::string& sql) override;
  void Begin(TransactionKind kind) override;
  void Commit() override;
  void Rollback() noexcept override;
  std::optional<std::string> StoredTableName(std::string_view table) override;
  std::vector<std::string> ColumnNames(const std::string& stored_table) override;
  std::vector<std::string> TableNames() override;
  std::string UserName() override;

 private:
  // A statement prepared on the server under its own name.
  struct Statement {
    std::string name;
    bool prepared = false;
  };
  // What was sent in the pipeline and not yet answered: a statement's preparation or a run.
  struct Sent {
    const std::string* sql;
    Statement* statement;
    bool prepare;
  };
  // The first failure among the answers to a pipeline (no result when the connection broke),
  // and which of the statements run in it failed.
  struct PipelineFailure {
    std::unique_ptr<pg_result, void (*)(pg_result*)> result{nullptr, nullptr};
    const std::string* sql = nullptr;
    size_t index = 0;
  };
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };

  explicit PgEngine(pg_conn* connection) : connection_(connection) {}
  std::pair<const std::string, Statement>& Find(std::string_view sql);
  const std::string& Prepare(std::string_view sql);
  pg_result* Run(std::string_view sql, const Params& params);
  void Exec(const std::string& sql, std::string_view place);
  void SendLater(std::string_view sql, const Params& params);
  [[noreturn]] void SendFailed(std::string_view sql);
  PipelineFailure ReadAnswers() noexcept;
  [[noreturn]] void ThrowHeldBack(const PipelineFailure& failure);

  pg_conn* connection_;
  std::unordered_map<std::string, Statement, TextHash, std::equal_to<>> statements_;  // by SQL
  int named_ = 0;
  bool writing_ = false;    // inside a writing transaction, where statements may wait
  std::vector<Sent> sent_;  // in the pipeline, in the order sent
  size_t held_back_ = 0;    // the statements run among them
};

}  // namespace corvane::db

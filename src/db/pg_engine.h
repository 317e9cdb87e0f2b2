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
  // Inside a writing transaction the rows of a table go out as INSERTs of many rows in one
  // pipeline, and the server's answers are read when enough rows wait or anything else is asked
  // of the server.
  void InsertLater(std::string_view table, std::string_view insert, const Params& values) override;
  void Flush() override;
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
  // What was sent in the pipeline and not yet answered: a statement's preparation or a run, the
  // statement named in a failure (a run of many rows names the statement of one).
  struct Sent {
    const std::string* sql;
    Statement* prepared;  // the statement a preparation made; none for a run
  };
  // The first failure among the answers to a pipeline; no result when the connection broke.
  struct PipelineFailure {
    std::unique_ptr<pg_result, void (*)(pg_result*)> result{nullptr, nullptr};
    const std::string* sql = nullptr;
  };
  // The rows of one table waiting to be sent, all for one INSERT of one row.
  struct Waiting {
    std::string insert;
    size_t rows = 0;
    std::vector<std::string> texts;  // the values of every row, one after another
    std::vector<char> nulls;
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
  void Send(Waiting& rows);
  void SendPrepared(std::pair<const std::string, Statement>& statement,
                    const std::vector<const char*>& values);
  [[noreturn]] void SendFailed(const std::string& sql);
  PipelineFailure ReadAnswers() noexcept;

  pg_conn* connection_;
  std::unordered_map<std::string, Statement, TextHash, std::equal_to<>> statements_;  // by SQL
  int named_ = 0;
  bool writing_ = false;    // inside a writing transaction, where statements may wait
  std::vector<Sent> sent_;  // in the pipeline, in the order sent
  std::unordered_map<std::string, Waiting, TextHash, std::equal_to<>> waiting_;  // by table
  size_t held_back_ = 0;  // rows waiting or sent and not yet answered

  // The connection's own tables and their columns, read in one query when first asked for: a
  // job asks for every case table's name and columns, one round trip each otherwise. Forgotten
  // when a statement may change them; a name not found here is asked of the server as before.
  struct Catalogue {
    bool loaded = false;
    std::unordered_map<std::string, std::vector<std::string>> columns;       // by stored name
    std::unordered_map<std::string, std::vector<std::string>> names_by_key;  // by lower case
  };
  Catalogue& LoadedCatalogue();
  void ForgetCatalogue() { catalogue_ = {}; }
  Catalogue catalogue_;
};

}  // namespace corvane::db

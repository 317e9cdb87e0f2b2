#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db/engine.h"
#include "db/row.h"

namespace corvane::db {

// The key column that keeps the order rows were stored in, on every engine: jobs that read rows
// "in stored order" sort by it.
inline constexpr char kStoredOrder[] = "Seq_Num";

// The case database, opened once per job and handed to every block the job calls: an SQLite
// file (the default) or a PostgreSQL server named by a "postgresql://" URI. Statements are
// prepared once and reused.
class Database {
 public:
  static constexpr int kDefaultLockWaitMs = 5000;

  // Opens an existing database: a file path or a server URI. A missing path, a file that is not
  // a database or a server that cannot be reached throws DbError (error_code::kDatabaseOpen);
  // no file is ever created here. A statement that meets another job's lock waits up to
  // `lock_wait_ms` before it fails as busy.
  explicit Database(const std::string& data_source, int lock_wait_ms = kDefaultLockWaitMs);
  ~Database();
  Database(Database&&) noexcept;
  Database& operator=(Database&&) noexcept;

  // Creates a new, empty database file; refuses a path that already exists. A server URI is
  // connected to as it is (the server's administrator creates the database itself).
  static Database CreateNew(const std::string& data_source);

  // The data source as it may be shown: a path, or a URI without any password.
  const std::string& path() const { return shown_; }
  bool IsServer() const { return server_; }

  // Runs a statement with bound values ("?") and returns all its rows.
  std::vector<Row> Query(std::string_view sql, const Params& params = {});
  // Query for a job that reads many rows once and keeps what it needs in a form of its own:
  // each row is handed to `visit` as views, and no copy of the rows is made.
  void ForEachRow(std::string_view sql, const Params& params, const RowVisitor& visit) {
    engine_->ForEachRow(sql, params, visit);
  }
  // Query for the code and definition tables, which a job reads over and over and never
  // changes: inside a ReadTransaction the rows of the first run are kept and given again for the
  // same statement and values, until the transaction ends or anything is written.
  const std::vector<Row>& QueryCached(std::string_view sql, const Params& params = {});
  // Runs a statement with bound values; returns the number of rows changed.
  int Execute(std::string_view sql, const Params& params = {});
  // Stores one row with `insert`, an INSERT of one row into `table` ending with its VALUES list,
  // when the result is not needed at once. On the server, inside a writing Transaction, rows are
  // held back and sent together (see Engine::InsertLater): a failure is then thrown as
  // HeldBackFailure from a later call of this database that reaches the server (a query, another
  // statement, Flush, the commit). Elsewhere, or after SendRowsAtOnce, the row is stored at once.
  void InsertLater(std::string_view table, std::string_view insert, const Params& values);
  // Stores the rows held back; throws HeldBackFailure when one of them fails.
  void Flush() { engine_->Flush(); }
  // From now on every row is stored at once, so that a failure comes from the row's own call.
  void SendRowsAtOnce() { rows_at_once_ = true; }
  // Runs a script of several statements without values (schema files).
  void ExecuteScript(const std::string& sql);

  bool HasTable(std::string_view table);
  // Every table, by name, as the engine's catalogue holds them.
  std::vector<std::string> TableNames() { return engine_->TableNames(); }
  // Column names of a table in table order, as stored. Throws DataError naming the table when
  // it does not exist.
  const std::vector<std::string>& Columns(std::string_view table);
  bool HasColumn(std::string_view table, std::string_view column);
  // Throw DataError naming the table (and column) when a name taken from data does not exist.
  void RequireTable(std::string_view table);
  void RequireColumn(std::string_view table, std::string_view column);

  // Adds one row: the named columns get the values, the others keep their defaults. Table and
  // columns are checked against the database first. The row is stored as InsertLater stores.
  void InsertRow(std::string_view table, const std::vector<std::pair<std::string, Param>>& cells);

  // The user the server knows this connection as; empty for a database file.
  std::string UserName() { return engine_->UserName(); }

  // An identifier quoted for SQL. Only for names already checked to exist.
  static std::string Quote(std::string_view identifier);

  Engine& engine() { return *engine_; }

 private:
  Database() = default;
  std::string StoredColumnName(std::string_view table, std::string_view column);
  static std::string QuoteStored(std::string_view stored);
  void ForgetCachedRows();
  std::string shown_;
  bool server_ = false;
  bool rows_at_once_ = false;
  std::unique_ptr<Engine> engine_;
  std::map<std::string, std::vector<std::string>, std::less<>> columns_;
  friend class ReadTransaction;
  int read_transactions_ = 0;
  std::unordered_map<std::string, std::vector<Row>> cached_rows_;
};

// All-or-nothing writes: rolls back in its destructor unless committed. A writing transaction
// takes the write lock at its start on the embedded engine (waiting for another job's as long as
// the database waits), so that two jobs never both read and then find they cannot write, and a
// check made inside it (is the case stored?) still holds when it writes.
class Transaction {
 public:
  explicit Transaction(Database& db, TransactionKind kind = TransactionKind::kWrite);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit();

 private:
  Engine& engine_;
  bool open_ = true;
};

// A job that only reads holds one of these for its whole run: every read inside it sees the same
// committed state of the database while other officers write, and the file is locked once for
// the run instead of once per statement (which costs system calls for each of thousands of
// lookups). Ends without writing anything in its destructor. A job that writes uses Transaction
// instead; the two do not nest.
class ReadTransaction {
 public:
  explicit ReadTransaction(Database& db);
  ~ReadTransaction();
  ReadTransaction(const ReadTransaction&) = delete;
  ReadTransaction& operator=(const ReadTransaction&) = delete;

 private:
  Database& db_;
};

}  // namespace corvane::db

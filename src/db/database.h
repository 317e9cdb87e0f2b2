#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace SQLite {
class Database;
class Statement;
class Transaction;
}  // namespace SQLite

namespace corvane::db {

// A stored value: Null (unset) is distinct from an empty text.
using Value = std::optional<std::string>;

// A value bound to a statement parameter.
using Param = std::variant<std::nullptr_t, std::string, int64_t>;
using Params = std::vector<Param>;

// One result row; values are read as text by position or by column name (letter case
// ignored, as SQL does for identifiers).
class Row {
 public:
  Row(std::shared_ptr<const std::vector<std::string>> names, std::vector<Value> values)
      : names_(std::move(names)), values_(std::move(values)) {}

  size_t size() const { return values_.size(); }
  const std::string& name(size_t i) const { return (*names_)[i]; }
  const Value& operator[](size_t i) const { return values_[i]; }
  // Throws DataError when the row has no such column.
  const Value& Get(std::string_view column) const;
  // The value, or an empty text for Null.
  std::string Text(std::string_view column) const { return Get(column).value_or(""); }
  bool IsNull(std::string_view column) const { return !Get(column).has_value(); }
  const std::vector<std::string>& names() const { return *names_; }

 private:
  std::shared_ptr<const std::vector<std::string>> names_;
  std::vector<Value> values_;
};

// The case database: one SQLite file, opened once per job and handed to every block the job
// calls. Statements are prepared once and reused.
class Database {
 public:
  static constexpr int kDefaultLockWaitMs = 5000;

  // Opens an existing database file. A missing path or a file that is not a database throws
  // DbError (error_code::kDatabaseOpen); no file is ever created here. A statement that meets
  // another job's lock waits up to `lock_wait_ms` before it fails as busy.
  explicit Database(const std::string& path, int lock_wait_ms = kDefaultLockWaitMs);
  ~Database();
  Database(Database&&) noexcept;
  Database& operator=(Database&&) noexcept;

  // Creates a new, empty database file; refuses a path that already exists.
  static Database CreateNew(const std::string& path);

  const std::string& path() const { return path_; }

  // Runs a statement with bound values and returns all its rows.
  std::vector<Row> Query(std::string_view sql, const Params& params = {});
  // Query for the code and definition tables, which a job reads over and over and never
  // changes: inside a ReadTransaction the rows of the first run are kept and given again for the
  // same statement and values, until the transaction ends or anything is written.
  const std::vector<Row>& QueryCached(std::string_view sql, const Params& params = {});
  // Runs a statement with bound values; returns the number of rows changed.
  int Execute(std::string_view sql, const Params& params = {});
  // Runs a script of several statements without values (schema files).
  void ExecuteScript(const std::string& sql);

  bool HasTable(std::string_view table);
  // Column names of a table in table order, as stored. Throws DataError naming the table when
  // it does not exist.
  const std::vector<std::string>& Columns(std::string_view table);
  bool HasColumn(std::string_view table, std::string_view column);
  // Throw DataError naming the table (and column) when a name taken from data does not exist.
  void RequireTable(std::string_view table);
  void RequireColumn(std::string_view table, std::string_view column);

  // Adds one row: the named columns get the values, the others keep their defaults. Table and
  // columns are checked against the database first.
  void InsertRow(std::string_view table, const std::vector<std::pair<std::string, Param>>& cells);

  // An identifier quoted for SQL. Only for names already checked to exist.
  static std::string Quote(std::string_view identifier);

  SQLite::Database& raw();

 private:
  Database() = default;
  SQLite::Statement& Prepare(std::string_view sql);
  void ForgetCachedRows();
  std::string path_;
  std::unique_ptr<SQLite::Database> db_;
  std::unordered_map<std::string, std::unique_ptr<SQLite::Statement>> statements_;
  std::map<std::string, std::vector<std::string>, std::less<>> columns_;
  friend class ReadTransaction;
  int read_transactions_ = 0;
  std::unordered_map<std::string, std::vector<Row>> cached_rows_;
};

// All-or-nothing writes: rolls back in its destructor unless committed. It takes the write lock
// at its start (waiting for another job's as long as the database waits), so that two jobs
// never both read and then find they cannot write.
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit();

 private:
  std::unique_ptr<SQLite::Transaction> transaction_;
};

// A job that only reads holds one of these for its whole run: every read inside it sees the same
// state of the database, and the file is locked once for the run instead of once per statement
// (which costs system calls for each of thousands of lookups). Ends without writing anything in
// its destructor. A job that writes uses Transaction instead; the two do not nest.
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

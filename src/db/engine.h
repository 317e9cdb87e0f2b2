#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "db/row.h"

namespace corvane::db {

// How a transaction reads and writes. A writing transaction takes the write lock at its start on
// engines that have one, so that a check made inside it still holds when it writes. A snapshot
// sees one committed state of the database for its whole life while others write.
enum class TransactionKind { kWrite, kSnapshot };

// The failure of a statement that ExecuteLater held back, as Execute would have thrown it, and
// which of the statements then held back it was (0 the first), so that a caller who has gone on
// meanwhile can say which of its rows failed.
class HeldBackFailure : public DbError {
 public:
  HeldBackFailure(const DbError& error, size_t index) : DbError(error), index_(index) {}
  size_t index() const { return index_; }

 private:
  size_t index_;
};

// What a database engine does for the case database. `Database` holds one and adds the name
// checks and the statement texts that every engine shares; values always travel as parameters.
class Engine {
 public:
  virtual ~Engine() = default;

  // Statements take their values as "?" parameters, whatever the engine's own marks are.
  virtual std::vector<Row> Query(std::string_view sql, const Params& params) = 0;
  virtual int Execute(std::string_view sql, const Params& params) = 0;
  // A statement whose result the caller does not need at once (a row to store). Inside a
  // writing transaction an engine may hold it back and send it with the ones after it, so that
  // thousands of rows do not wait for the server one by one; it has then run by the time any
  // other call of the engine returns, and its failure is thrown from that call just as Execute
  // would have thrown it. Elsewhere it runs at once.
  virtual void ExecuteLater(std::string_view sql, const Params& params) = 0;
  // Runs what ExecuteLater held back; throws the first failure among it as HeldBackFailure.
  virtual void Flush() = 0;
  // How many statements are held back now.
  virtual size_t HeldBack() const = 0;
  // Several statements without values, as the database scripts hold them.
  virtual void ExecuteScript(const std::string& sql) = 0;

  virtual void Begin(TransactionKind kind) = 0;
  virtual void Commit() = 0;
  virtual void Rollback() noexcept = 0;

  // The name of a table as the engine's catalogue holds it, matched without regard to letter
  // case as SQL matches identifiers; nothing when there is no such table.
  virtual std::optional<std::string> StoredTableName(std::string_view table) = 0;
  // Column names of a table (as the catalogue holds its name) in table order.
  virtual std::vector<std::string> ColumnNames(const std::string& stored_table) = 0;
  // Every table of the case database, by name.
  virtual std::vector<std::string> TableNames() = 0;
  // The user the engine knows the connection as; empty where the engine has no users.
  virtual std::string UserName() = 0;
};

}  // namespace corvane::db

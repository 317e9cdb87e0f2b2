#pragma once

#include <functional>
#include <optional>
#include <span>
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

// The failure of a row that InsertLater held back, as Execute would have thrown it for that row.
// It comes from a later call, after the caller has gone on past the row.
class HeldBackFailure : public DbError {
 public:
  explicit HeldBackFailure(const DbError& error) : DbError(error) {}
};

// The values of one result row as views (Null is nullopt), valid only during the call that is
// given them.
using RowValues = std::span<const std::optional<std::string_view>>;
// Given the statement's column names and the values of each row in turn.
using RowVisitor = std::function<void(const std::vector<std::string>& names, RowValues values)>;

// What a database engine does for the case database. `Database` holds one and adds the name
// checks and the statement texts that every engine shares; values always travel as parameters.
class Engine {
 public:
  virtual ~Engine() = default;

  // Statements take their values as "?" parameters, whatever the engine's own marks are.
  virtual std::vector<Row> Query(std::string_view sql, const Params& params) = 0;
  virtual int Execute(std::string_view sql, const Params& params) = 0;
  // Stores one row with `insert`, an INSERT of one row into `table` that ends with its VALUES
  // list, when the caller does not need the result at once. Inside a writing transaction an
  // engine may hold rows back and send them together, the rows of one table and statement as one
  // INSERT of many rows and each table's rows in the order given, so that thousands of rows do not
  // wait for the server one by one. They have then been stored by the time any other call of the
  // engine returns; a failure among them is thrown from that call as HeldBackFailure. Elsewhere
  // the row is stored at once.
  virtual void InsertLater(std::string_view table, std::string_view insert,
                           const Params& values) = 0;
  // Stores the rows held back; throws HeldBackFailure when one of them fails.
  virtual void Flush() = 0;
  // Query without keeping the rows. An engine that can hand out its own buffers does so.
  virtual void ForEachRow(std::string_view sql, const Params& params, const RowVisitor& visit) {
    std::vector<std::optional<std::string_view>> values;
    for (const auto& row : Query(sql, params)) {
      values.assign(row.size(), std::nullopt);
      for (size_t i = 0; i < row.size(); ++i) {
        if (row[i]) values[i] = *row[i];
      }
      visit(row.names(), values);
    }
  }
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

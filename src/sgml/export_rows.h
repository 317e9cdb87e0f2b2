#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db/database.h"

namespace corvane::sgml {

// The rows of one case in one case table, read once for a whole export and kept compact: each
// row is one record of its values, a Null in one byte, in blocks of memory that are filled once
// and never moved. A large case then costs no allocation per value, and far less memory than a
// row object per row.
class ExportRows {
 public:
  // Reads the rows of case `id`/`version` of `table` (a name checked to exist) in stored order.
  ExportRows(db::Database& db, const std::string& table, const std::string& id,
             const std::string& version);

  // The values of one row, column after column.
  class Values {
   public:
    // The next column's value; nullopt for Null.
    std::optional<std::string_view> Next();

   private:
    friend class ExportRows;
    explicit Values(const char* at) : at_(at) {}
    const char* at_;
  };

  // Column names as the statement gives them; empty when the case has no row.
  const std::vector<std::string>& names() const { return names_; }
  // Rows in stored order (Seq_Num).
  size_t size() const { return order_.size(); }
  // The values of the `row`-th row in stored order.
  Values ValuesOf(size_t row) const { return Values(rows_[order_[row]].record); }
  // Positions (in stored order) of the rows that "S_Num = number" selects.
  const std::vector<size_t>& Numbered(int64_t number);

 private:
  struct Row {
    const char* record;
    std::optional<int64_t> stored_order;
    std::optional<int64_t> number;  // S_Num
  };

  void Read(db::Database& db, const std::string& sql, const db::Params& params);
  void Add(db::RowValues values);
  char* Allocate(size_t size);
  bool PutInStoredOrder();

  std::vector<std::string> names_;
  std::optional<size_t> stored_order_column_;
  std::optional<size_t> number_column_;
  std::vector<std::unique_ptr<char[]>> blocks_;
  size_t block_left_ = 0;
  char* block_end_ = nullptr;
  std::vector<Row> rows_;      // as the statement gave them
  std::vector<size_t> order_;  // positions in rows_, in stored order
  std::optional<std::unordered_map<int64_t, std::vector<size_t>>> numbered_;
};

}  // namespace corvane::sgml

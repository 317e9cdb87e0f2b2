#include "sgml/export_rows.h"

#include <strings.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <numeric>

namespace corvane::sgml {
namespace {

// Large enough that a case needs a few dozen blocks, small enough to come from the heap.
constexpr size_t kBlockSize = 64 * 1024;

// A stored key number as a statement comparing it with a whole number sees it: an integer
// column holds whole numbers as their plain digits, and any other value equals no whole number.
std::optional<int64_t> WholeNumber(std::optional<std::string_view> value) {
  if (!value) return std::nullopt;
  int64_t number = 0;
  const auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), number);
  if (ec != std::errc() || end != value->data() + value->size()) return std::nullopt;
  return number;
}

std::optional<size_t> ColumnNamed(const std::vector<std::string>& names, std::string_view name) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i].size() == name.size() &&
        strncasecmp(names[i].data(), name.data(), name.size()) == 0) {
      return i;
    }
  }
  return std::nullopt;
}

// A value's length + 1 (0 for Null) in seven-bit groups, lowest first.
size_t LengthBytes(uint64_t length) {
  size_t bytes = 1;
  while (length >= 0x80) length >>= 7, ++bytes;
  return bytes;
}

char* PutLength(char* at, uint64_t length) {
  while (length >= 0x80) {
    *at++ = static_cast<char>(0x80 | (length & 0x7F));
    length >>= 7;
  }
  *at++ = static_cast<char>(length);
  return at;
}

}  // namespace

std::optional<std::string_view> ExportRows::Values::Next() {
  uint64_t length = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(*at_++);
    length |= static_cast<uint64_t>(byte & 0x7F) << shift;
    if (byte < 0x80) break;
  }
  if (length == 0) return std::nullopt;
  const std::string_view value(at_, length - 1);
  at_ += length - 1;
  return value;
}

// The rows are put in stored order here rather than by the statement: SQLite would sort whole
// rows, which costs more than reading them, while sorting their Seq_Num numbers costs next to
// nothing. A table without that column, or with a value in it that is no whole number, is read
// again through the sorting statement, which also says what is wrong.
ExportRows::ExportRows(db::Database& db, const std::string& table, const std::string& id,
                       const std::string& version) {
  const std::string select =
      "SELECT * FROM " + db::Database::Quote(table) + " WHERE ID = ? AND Version = ?";
  const db::Params params{id, version};
  if (db.HasColumn(table, db::kStoredOrder)) {
    Read(db, select, params);
    if (PutInStoredOrder()) return;
  }
  Read(db, select + " ORDER BY Seq_Num", params);
  order_.resize(rows_.size());
  std::iota(order_.begin(), order_.end(), 0);
}

void ExportRows::Read(db::Database& db, const std::string& sql, const db::Params& params) {
  names_.clear();
  rows_.clear();
  db.ForEachRow(sql, params, [this](const std::vector<std::string>& names, db::RowValues values) {
    if (names_.empty()) {
      names_ = names;
      stored_order_column_ = ColumnNamed(names_, db::kStoredOrder);
      number_column_ = ColumnNamed(names_, "S_Num");
    }
    Add(values);
  });
}

void ExportRows::Add(db::RowValues values) {
  size_t size = 0;
  for (const auto& value : values) {
    size += value ? LengthBytes(value->size() + 1) + value->size() : 1;
  }
  char* at = Allocate(size);
  Row row{at, std::nullopt, std::nullopt};
  for (const auto& value : values) {
    if (!value) {
      *at++ = 0;
      continue;
    }
    at = PutLength(at, value->size() + 1);
    if (!value->empty()) std::memcpy(at, value->data(), value->size());
    at += value->size();
  }
  if (stored_order_column_) row.stored_order = WholeNumber(values[*stored_order_column_]);
  if (number_column_) row.number = WholeNumber(values[*number_column_]);
  rows_.push_back(row);
}

// Records never move once written, so rows point into their blocks.
char* ExportRows::Allocate(size_t size) {
  if (size > block_left_) {
    const size_t block = std::max(size, kBlockSize);
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(block));
    block_end_ = blocks_.back().get();
    block_left_ = block;
  }
  char* at = block_end_;
  block_end_ += size;
  block_left_ -= size;
  return at;
}

bool ExportRows::PutInStoredOrder() {
  order_.clear();
  std::vector<std::pair<int64_t, size_t>> numbers;
  numbers.reserve(rows_.size());
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (!rows_[i].stored_order) return false;
    numbers.emplace_back(*rows_[i].stored_order, i);
  }
  if (!std::is_sorted(numbers.begin(), numbers.end())) std::sort(numbers.begin(), numbers.end());
  order_.reserve(rows_.size());
  for (const auto& [number, i] : numbers) order_.push_back(i);
  return true;
}

const std::vector<size_t>& ExportRows::Numbered(int64_t number) {
  if (!numbered_) {
    auto& numbered = numbered_.emplace();
    for (size_t row = 0; row < size(); ++row) {
      if (const auto key = rows_[order_[row]].number) numbered[*key].push_back(row);
    }
  }
  static const std::vector<size_t> kNone;
  const auto found = numbered_->find(number);
  return found == numbered_->end() ? kNone : found->second;
}

}  // namespace corvane::sgml

#include "db/row.h"

#include <algorithm>

#include "core/error.h"

namespace corvane::db {

namespace {

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// SQL folds only ASCII letters in identifiers. Column names are compared for every value a
// report reads, so this stays a plain loop.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] && FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

// A report reads hundreds of thousands of values by name from rows of twenty or thirty
// columns: most names differ in length, which is tested here before any letter is.
const Value& Row::Get(std::string_view column) const {
  const auto& names = *names_;
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i].size() == column.size() && SameName(names[i], column)) return values_[i];
  }
  throw DataError(error_code::kBadDefinition,
                  "検索結果に列 \"" + std::string(column) + "\" がありません");
}

}  // namespace corvane::db

#include "db/row.h"

#include <algorithm>

#include "core/error.h"

namespace corvane::db {

namespace {

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// SQL folds only ASCII letters in identifiers. Column names are compared for every value a
// report reads, so this stays a plain loop, after a whole comparison for the usual exact match.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a == b) return true;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] && FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

// A report reads hundreds of thousands of values by name from rows of twenty or thirty
// columns, many of the same length and beginning: the length and the last letter rule most
// of them out before the whole names are compared.
const Value& Row::Get(std::string_view column) const {
  const auto& names = *names_;
  for (size_t i = 0; i < names.size(); ++i) {
    const auto& name = names[i];
    if (name.size() != column.size()) continue;
    if (!name.empty() && FoldAscii(name.back()) != FoldAscii(column.back())) continue;
    if (SameName(name, column)) return values_[i];
  }
  throw DataError(error_code::kBadDefinition,
                  "検索結果に列 \"" + std::string(column) + "\" がありません");
}

}  // namespace corvane::db

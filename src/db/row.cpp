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

const Value& Row::Get(std::string_view column) const {
  for (size_t i = 0; i < names_->size(); ++i) {
    if (SameName((*names_)[i], column)) return values_[i];
  }
  throw DataError(error_code::kBadDefinition,
                  "検索結果に列 \"" + std::string(column) + "\" がありません");
}

}  // namespace corvane::db

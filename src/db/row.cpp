#include "db/row.h"

#include <algorithm>

#include "core/error.h"

namespace corvane::db {

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

const Value& Row::Get(std::string_view column) const {
  for (size_t i = 0; i < names_->size(); ++i) {
    if (SameName((*names_)[i], column)) return values_[i];
  }
  throw DataError(error_code::kBadDefinition,
                  "検索結果に列 \"" + std::string(column) + "\" がありません");
}

}  // namespace corvane::db

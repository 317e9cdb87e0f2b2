#pragma once

#include <string>
#include <vector>

#include "db/database.h"

namespace corvane::codes {

// One row of TC_OutsideCode: the case table column `field` of `table` holds codes of the
// dictionary file `code`.
struct OutsideCodeEntry {
  std::string table;
  std::string code;
  std::string field;
};

inline constexpr const char* kOutsideCodeTable = "TC_OutsideCode";

// The rows of TC_OutsideCode in table order. Every case table and column they name is checked
// against the database first, since the names go into statements; a missing or unknown one
// throws DataError naming it.
std::vector<OutsideCodeEntry> ReadOutsideCodeEntries(db::Database& db);

}  // namespace corvane::codes

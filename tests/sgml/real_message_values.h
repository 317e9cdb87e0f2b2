#pragma once

#include <string>

#include "db/database.h"

namespace corvane::sgml::test {

// Leaf values of a real message that the case database has a column for: non-blank leaves whose
// nearest enclosing case-table element has a column of the leaf's name. The header's values count
// once per report, since each report's case stores the header. Read with libxml2, independently
// of the import.
int ValuesWithAColumn(const std::string& message_file, db::Database& db);

// Non-Null values of leaf columns (keys left out) over every case table.
int StoredValues(db::Database& db);

}  // namespace corvane::sgml::test

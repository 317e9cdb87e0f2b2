#pragma once

#include <string>
#include <vector>

namespace corvane::db {

class Database;

// The case tables named by both definition tables, in definition order (ICSR first), each
// once. Definition, code and history tables are never case tables: a definition naming one is
// refused (DataError), as is a name with no table.
std::vector<std::string> CaseTables(Database& db);

}  // namespace corvane::db

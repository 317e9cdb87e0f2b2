#pragma once

#include <string>
#include <vector>

namespace corvane::db {

// The SQL files that make a new case database, in the order they run (by file name).
std::vector<std::string> SchemaFiles(const std::string& sql_dir);

// Creates a new case database at `path` from every "*.sql" file of `sql_dir`, in one
// transaction. Refuses an existing file; leaves no file behind when a script fails.
void CreateCaseDatabase(const std::string& path, const std::string& sql_dir);

}  // namespace corvane::db

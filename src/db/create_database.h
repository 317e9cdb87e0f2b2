#pragma once

#include <string>
#include <vector>

namespace corvane::db {

class Database;

// The SQL files that make a new case database, in the order they run (by file name). A server
// also runs the files of the "postgresql" subfolder, after the others.
std::vector<std::string> SchemaFiles(const std::string& sql_dir, bool server = false);

// Creates a new case database from every "*.sql" file of `sql_dir`, in one transaction.
// `data_source` is a file path (refused when the file exists; no file is left behind when a
// script fails) or a server URI (the database must exist, be empty of tables, hold UTF-8 text
// and sort it by code point, so that both engines give the same pages).
void CreateCaseDatabase(const std::string& data_source, const std::string& sql_dir);

}  // namespace corvane::db

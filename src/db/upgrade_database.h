#pragma once

#include <cstdint>
#include <string>

#include "db/database.h"

namespace corvane::db {

struct UpgradeCount {
  int tables = 0;
  int64_t rows = 0;
};

// Brings a case database file made by an earlier release up to the tables the scripts of
// `sql_dir` make: every table the scripts give a stored-order key that the file's table lacks is
// made anew from the scripts' own CREATE TABLE text, its rows copied in the order the file
// stored them (columns by name, those both have) and its indexes made again; a table the file
// lacks altogether is made with the rows the scripts fill in. One transaction:
// on any failure the file stays as it was. Returns zero counts for a file already current.
UpgradeCount UpgradeDatabaseFile(Database& db, const std::string& sql_dir);

// Refuses, with words telling the user to run upgrade-db, a database file whose case tables lack
// the stored-order key (made by an earlier release); every job would fail on it otherwise.
void RequireCurrentCaseTables(Database& db);

// Opens the case database for a job: as Database does, then RequireCurrentCaseTables.
Database OpenCaseDatabase(const std::string& data_source, int lock_wait_ms);

}  // namespace corvane::db

#pragma once

#include <string>
#include <vector>

#include "db/case_tables.h"
#include "db/database.h"
#include "r3/r2_case.h"

namespace corvane::r3 {

// Reads every row of a stored case, from every table the element definitions name, in the
// order stored. Occurrence numbers come back as `parent` and `own`.
R2Case LoadCase(db::Database& db, const std::string& id, const std::string& version);

// Adds the rows of a case under the key (id, version), numbering S_Num and SS_Num as the
// element definitions say. Table and column names are checked against the database; the
// caller holds the transaction.
void StoreCase(db::Database& db, const R2Case& r2, const std::string& id,
               const std::string& version);

// The table of R3 items kept per case, and its rows.
inline constexpr const char* kKeptTable = db::kKeptItemsTable;
bool HasKeptTable(db::Database& db);
void StoreKept(db::Database& db, const std::vector<KeptItem>& kept, const std::string& id,
               const std::string& version);
std::vector<KeptItem> LoadKept(db::Database& db, const std::string& id,
                               const std::string& version);

}  // namespace corvane::r3

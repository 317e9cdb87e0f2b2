#pragma once

#include <string>
#include <vector>

#include "core/case_key.h"
#include "db/database.h"

namespace corvane::db {

// The stored cases: one entry per safetyreport row, in the order stored.
std::vector<CaseKey> StoredCaseKeys(Database& db);
std::vector<std::string> StoredCaseIds(Database& db);
std::vector<std::string> StoredCaseVersions(Database& db, const std::string& id);
int CountStoredCases(Database& db);
// Whether any case table holds a row of the case: a job for a key without one has nothing to
// work on.
bool IsCaseStored(Database& db, const CaseKey& key);
// Rows of the case in all its case tables, as the history counts what an import stored.
int64_t CountCaseRows(Database& db, const CaseKey& key);

// The E2B(R3) items kept per case, outside the definitions: they go and come with their case.
inline constexpr char kKeptItemsTable[] = "r3_kept_items";

// The case tables named by both definition tables, in definition order (ICSR first), each
// once. A definition naming a missing table or one of the program's own (definition, code and
// history tables) is refused with DataError.
std::vector<std::string> CaseTables(Database& db);

// Empties every case table named by the definition tables, checking every name first, so a
// definition naming a missing or a non-case table deletes nothing. Runs in the caller's
// transaction. Returns the number of rows removed.
int64_t EmptyCaseTables(Database& db);

}  // namespace corvane::db

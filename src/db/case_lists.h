#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/notifier.h"
#include "core/session.h"

namespace corvane::db {

// The id of every stored safety report, in the order stored (one entry per stored report).
// Throws DbError when the database cannot be opened.
std::vector<std::string> ListCaseIds(const Session& session);

// Every stored safety report as (id, version), in the order stored.
std::vector<std::pair<std::string, std::string>> ListCaseKeys(const Session& session);

// The versions stored for one id, in the order stored.
std::vector<std::string> ListCaseVersions(const Session& session, const std::string& id);

// Empties every case table named by the definition tables in one transaction, clears
// TargetFile, TargetFile2, ID and Version, and says so. Returns false (after saying why)
// when nothing could be emptied.
bool ResetCases(Session& session, Notifier& notifier);

}  // namespace corvane::db

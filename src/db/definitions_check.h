#pragma once

#include <string>
#include <vector>

#include "db/database.h"

namespace corvane::db {

// Checks the element definition tables against the case database and the arrangement the
// import and export rely on. Returns one text per problem found; empty when all is well.
std::vector<std::string> CheckDefinitions(Database& db);

}  // namespace corvane::db

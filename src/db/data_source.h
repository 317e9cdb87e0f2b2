#pragma once

#include <string>
#include <string_view>

namespace corvane::db {

// What the settings' [DATA] names: a database file (the embedded default) or a PostgreSQL
// server by its connection URI.
bool IsServerUri(std::string_view data_source);

// The URI as it may be shown or logged: any password in it replaced by "***".
std::string RedactedUri(std::string_view uri);

// Refuses a URI that carries a password: passwords belong in the user's password file or the
// environment, never in the settings file or in a command line. Throws DbError.
void RequireNoPassword(const std::string& uri);

}  // namespace corvane::db

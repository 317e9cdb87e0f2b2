#pragma once

#include <string>
#include <string_view>

namespace corvane::db {

// The statements are written once, with "?" for each value; PostgreSQL numbers its parameters
// ($1, $2, ...). Marks inside quoted texts and names stay as they are.
std::string NumberedParameters(std::string_view sql);

// The database scripts are written once, for both engines. The one phrase PostgreSQL words
// differently is the self-numbering key that keeps the order rows were stored in.
std::string ServerScript(std::string_view script);

}  // namespace corvane::db

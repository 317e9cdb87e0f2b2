#pragma once

#include <string>
#include <string_view>

namespace corvane::db {

// The statement names the place of a failure; a long one is cut so that the cause, which
// follows it in the message, stays readable.
std::string StatementPlace(std::string_view sql);

}  // namespace corvane::db

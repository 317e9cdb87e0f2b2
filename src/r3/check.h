#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "r3/out_tree.h"

namespace corvane::r3 {

// The problems of a written message: a required element or value missing, or a code outside
// its list. Empty when the message passes.
std::vector<std::string> MessageProblems(const OutTree& message);
// True when `code` stands in the ICH list of `system`, or when the checks know no list for it.
bool CodeListHolds(std::string_view system, std::string_view code);
// Throws DataError listing the problems, so that nothing failing them is written.
void CheckMessage(const OutTree& message);

}  // namespace corvane::r3

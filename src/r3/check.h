#pragma once

#include <libxml/tree.h>

#include <string>
#include <string_view>
#include <vector>

namespace corvane::r3 {

// The problems of a written message: a required element or value missing, or a code outside
// its list. Empty when the message passes.
std::vector<std::string> MessageProblems(xmlDoc* doc);
// True when `code` stands in the ICH list of `system`, or when the checks know no list for it.
bool CodeListHolds(std::string_view system, std::string_view code);
// Throws DataError listing the problems, so that nothing failing them is written.
void CheckMessage(xmlDoc* doc);

}  // namespace corvane::r3

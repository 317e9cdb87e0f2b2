#pragma once

#include <libxml/tree.h>

#include <string>
#include <vector>

namespace corvane::r3 {

// The problems of a written message: a required element or value missing, or a code outside
// its list. Empty when the message passes.
std::vector<std::string> MessageProblems(xmlDoc* doc);
// Throws DataError listing the problems, so that nothing failing them is written.
void CheckMessage(xmlDoc* doc);

}  // namespace corvane::r3

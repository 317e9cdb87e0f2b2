#pragma once

#include <string>
#include <vector>

#include "r3/out_tree.h"

namespace corvane::r3 {

// The problems of a written message: a required element or value missing, or a code outside
// its list. Empty when the message passes.
std::vector<std::string> MessageProblems(const OutTree& message);
// Throws DataError listing the problems, so that nothing failing them is written.
void CheckMessage(const OutTree& message);

}  // namespace corvane::r3

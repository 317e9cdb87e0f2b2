#pragma once

#include <vector>

#include "sgml/message_lines.h"

namespace corvane::sgml {

// Splits a message that holds several safetyreports into one message per report: what stands
// before the first report (the root and the message header) and after the last one goes with
// every report, so each is stored as a case of its own with the header. A message with one
// report, or whose reports do not each start and end on lines of their own, stays whole.
std::vector<MessageLines> SplitReports(MessageLines lines);

}  // namespace corvane::sgml

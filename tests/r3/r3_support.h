#pragma once

#include <string>

#include "r3/converter.h"
#include "r3/r2_case.h"

namespace corvane::r3::test {

// The R3 test messages of the real data folder; empty when the folder is absent.
std::string R3Message(const std::string& name);
// A case's rows as text, one line per row ("table parent.own leaf=value ..."), for comparing
// two cases with a readable difference.
std::string Dump(const R2Case& r2);
// The rows numbered by position, as R3 holds them: a stored number has gaps where an empty
// element stored no row. Rows inside a drug follow their drug's new number.
R2Case Renumbered(const R2Case& r2);
// The same without the leaves R3 cannot carry.
std::string DumpCarried(const R2Case& r2, const std::vector<std::string>& not_carried);

}  // namespace corvane::r3::test

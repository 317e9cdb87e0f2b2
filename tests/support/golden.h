#pragma once

// Golden files hold the exact output a test expects. After a deliberate change, run the tests
// once with CORVANE_UPDATE_GOLDEN=1 (exactly "1"; any other value compares as usual) to rewrite
// them from what the code gives, and read their difference before committing.

#include <string>

namespace corvane::test {

bool UpdateGolden();

// Compares `actual` with the file byte for byte, or rewrites the file when UpdateGolden().
void ExpectMatchesGolden(const std::string& actual, const std::string& golden_file);

}  // namespace corvane::test

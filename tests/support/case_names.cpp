/*
 * Builds a test name from a readable name, keeping only letters and digits.
 */
#include "support/case_names.h"

namespace corvane::test {

std::string TestNameOf(std::string_view name) {
  std::string test_name;
  bool gap = false;
  for (const char c : name) {
    const bool word = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!word) {
      gap = true;
      continue;
    }
    // Leading and trailing gaps add nothing: "  a--b " gives "a_b".
    if (gap && !test_name.empty()) test_name += '_';
    gap = false;
    test_name += c;
  }
  return test_name.empty() ? "unnamed" : test_name;
}

}  // namespace corvane::test

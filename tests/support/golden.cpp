/*
 * Compares test output with a stored golden file, or, when CORVANE_UPDATE_GOLDEN is exactly "1",
 * writes the output over the file and records nothing.
 */
#include "support/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/test_support.h"

namespace corvane::test {

bool UpdateGolden() {
  const char* flag = std::getenv("CORVANE_UPDATE_GOLDEN");
  return flag != nullptr && std::string(flag) == "1";
}

void ExpectMatchesGolden(const std::string& actual, const std::string& golden_file) {
  if (UpdateGolden()) {
    std::filesystem::create_directories(std::filesystem::path(golden_file).parent_path());
    WriteBytes(golden_file, actual);
    return;
  }
  // ASSERT returns at once, so ReadBytes is never called on a missing file.
  ASSERT_TRUE(std::filesystem::exists(golden_file)) << "no expected file " << golden_file;
  EXPECT_EQ(actual, ReadBytes(golden_file)) << "differs from " << golden_file;
}

}  // namespace corvane::test

#pragma once

// Parameterised cases are named after their readable name, so that a failure (and ctest's list)
// says which case broke and the name stays the same from run to run.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace corvane::test {

// Each run of characters other than [A-Za-z0-9] becomes one "_", as test names allow no others.
std::string TestNameOf(std::string_view name);

// The name generator for INSTANTIATE_TEST_SUITE_P over cases with a `name` field.
struct NameOfCase {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return TestNameOf(info.param.name);
  }
};

}  // namespace corvane::test

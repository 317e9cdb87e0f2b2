/*
 * Decides whether an outside need of a test is met: the real-data folder, a program on PATH, or
 * any condition given to Require. An unmet need is recorded at the caller's source location as a
 * skip, or as a fatal failure when CI is "true" or "1".
 */
#include "support/require.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace corvane::test {
namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

void Record(const std::string& why, ::testing::TestPartResult::Type type,
            const std::source_location& where) {
  // Reporting at `where`, the caller's location, makes the message point at the test rather than
  // at this file.
  GTEST_MESSAGE_AT_(where.file_name(), static_cast<int>(where.line()), why.c_str(), type);
}

bool OnPath(const std::string& program) {
  std::istringstream path(Environment("PATH"));
  std::string dir;
  while (std::getline(path, dir, ':')) {
    // An empty PATH entry stands for the current folder.
    const auto candidate = std::filesystem::path(dir.empty() ? "." : dir) / program;
    std::error_code ec;
    // The error_code overload keeps an unreadable folder from throwing, and the file must also be
    // executable.
    if (std::filesystem::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool UnderCi() {
  const auto ci = Environment("CI");
  return ci == "true" || ci == "1";
}

bool Require(bool present, const std::string& what, std::source_location where) {
  if (present) return true;
  if (UnderCi()) {
    Record(what + " is missing; under CI=true a test fails instead of skipping",
           ::testing::TestPartResult::kFatalFailure, where);
  } else {
    Record(what + " is missing; skipped (under CI=true this fails)",
           ::testing::TestPartResult::kSkip, where);
  }
  return false;
}

std::string RealDataDir() {
  const auto chosen = Environment("CORVANE_REALDATA_DIR");
  // The environment variable wins; the macro is the folder fixed when the build was configured.
  return chosen.empty() ? CORVANE_REALDATA_DIR : chosen;
}

std::string RequireRealData(std::source_location where) {
  const auto dir = RealDataDir();
  std::error_code ec;
  const bool present = std::filesystem::is_directory(dir, ec);
  if (!Require(present, "the real data folder " + dir + " (CORVANE_REALDATA_DIR chooses another)",
               where)) {
    return {};
  }
  return dir;
}

bool RequireTool(const std::string& program, std::source_location where) {
  return Require(OnPath(program), "the program " + program + " (looked for on PATH)", where);
}

}  // namespace corvane::test

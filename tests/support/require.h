#pragma once

// What a test needs from outside the checkout: the real messages, a tool such as xmllint or
// pdftotext, a database server. A test asks with one of the Require... calls; when the thing is
// there the call returns it (true, or the folder); when it is not, the call marks the test
// skipped with the reason, or, when the run is under CI (the environment variable CI=true),
// failed with the reason, so that a CI run is never green by skipping. Either way the test must
// stop at once:
//
//   const auto real = test::RequireRealData();
//   if (real.empty()) return;
//   if (!test::RequireTool("xmllint")) return;
//   if (!test::Require(server.Reachable(), "a PostgreSQL server at " + uri)) return;
//
// From a fixture's SetUp() the same calls keep the test body from running.

#include <source_location>
#include <string>

namespace corvane::test {

// True when the environment variable CI is "true" (as CI services set it) or "1".
bool UnderCi();

// `what` names the missing thing for the message.
bool Require(bool present, const std::string& what,
             std::source_location where = std::source_location::current());

// The folder of the real public E2B messages: the environment variable CORVANE_REALDATA_DIR when
// set, else the folder the build was configured with (../shared/realdata beside the checkout).
std::string RealDataDir();
// RealDataDir() when it is a folder; empty (after the skip or failure) when not.
std::string RequireRealData(std::source_location where = std::source_location::current());

// A program that can be run from PATH.
bool RequireTool(const std::string& program,
                 std::source_location where = std::source_location::current());

}  // namespace corvane::test

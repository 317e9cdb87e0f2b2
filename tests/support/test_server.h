#pragma once

#include <string>

namespace corvane::test {

// The job tests run once per engine: CTest runs them a second time with CORVANE_TEST_ENGINE set
// to "postgresql", and then every case database a test makes lives on the throwaway server
// that scripts/test starts (its superuser URI in CORVANE_TEST_PG).
bool ServerRun();

// The superuser URI of the test server; empty when none was started. A server run without a
// server skips outside CI and fails under CI=true, saying why.
std::string ServerAdminUri();

// A new, empty database on the test server (UTF-8 text sorted by code point), removed once the
// next test starts; returns its URI.
std::string NewServerDatabase();

// A new case database on the test server, made from the build's scripts.
std::string NewServerCaseDatabase();

// The role officers connect as in the tests: a member of corvane_officer, no owner of anything.
inline constexpr char kOfficerRole[] = "corvane_test_officer";

// A test's SQL for the engine in use: the fixtures write a line break as SQLite's char(13, 10),
// which the server spells chr(13) || chr(10).
std::string ForEngine(bool server, std::string sql);

// The same database reached as another user.
std::string AsUser(const std::string& uri, const std::string& user);

}  // namespace corvane::test

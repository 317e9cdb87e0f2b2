/*
 * Shared test helpers: folders set by the build, a temporary folder removed with its object, a
 * case database made locally or on the test server, and whole-file byte reading and writing.
 */
#include "support/test_support.h"

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "db/create_database.h"
#include "support/test_server.h"

namespace corvane::test {

std::string TestDataDir() { return CORVANE_TEST_DATA_DIR; }
std::string SqlDir() { return CORVANE_SQL_DIR; }
std::string ProgramDir() { return CORVANE_PROGRAM_DIR; }

TempDir::TempDir() {
  std::random_device random;
  const auto base = std::filesystem::temp_directory_path();
  // Draws random names until one is not already taken.
  do {
    path_ = base / ("corvane-test-" + std::to_string(random()));
  } while (std::filesystem::exists(path_));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string MakeDefaultDatabase(const std::string& path) {
  // A server run ignores `path`.
  if (ServerRun()) return NewServerCaseDatabase();
  db::CreateCaseDatabase(path, SqlDir());
  return path;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace corvane::test

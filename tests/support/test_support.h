#pragma once

#include <filesystem>
#include <string>

#include "db/database.h"
#include "support/case_names.h"
#include "support/golden.h"
#include "support/require.h"

namespace corvane::test {

// Folders the build configured for the tests.
std::string TestDataDir();
std::string SqlDir();
std::string ProgramDir();

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // The folder as text, ending in "/".
  std::string dir() const { return path_.string() + "/"; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// A new case database made from the build's scripts, at `path`; in a run against the server
// (support/test_server.h), a new database on the server instead. Returns its data source.
std::string MakeDefaultDatabase(const std::string& path);

// File contents as raw bytes; writing raw bytes.
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

}  // namespace corvane::test

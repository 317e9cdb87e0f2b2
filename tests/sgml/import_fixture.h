#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/case_key.h"
#include "core/notifier.h"
#include "core/session.h"
#include "core/text_codec.h"
#include "support/test_support.h"

namespace corvane::sgml::test {

// What an import run gave: whether it stored the case, and the key it found.
struct ImportResult {
  bool stored = false;
  std::string id;
  std::string version;
  std::vector<CaseKey> cases;  // every case stored
};

// A fresh case database and program folder per test, with helpers to write messages and read
// back what an import stored and logged.
class ImportFixture : public ::testing::Test {
 protected:
  ImportFixture();

  // Writes UTF-8 text into the program folder in the given encoding, LF turned into CR LF
  // unless `lf_only`; returns the path.
  std::string WriteMessage(const std::string& name, const std::string& utf8,
                           core::Encoding encoding = core::Encoding::kCp932, bool lf_only = false);
  // `version` is given for a message without safetyreportversion.
  ImportResult Import(const std::string& icsr, const std::string& jitems = "",
                      const std::string& version = "");

  // Rows of a query: values joined by "|", rows by ";", Null as "NULL".
  std::string Query(const std::string& sql);
  int Count(const std::string& table);
  // Rows in all case tables together.
  int CountAllCaseRows();
  // Every row of every case table in the order stored, one table a line.
  std::string AllCaseRows();
  // Removes every stored case, so that a message can be imported again.
  void EmptyCaseTables();
  // The import log decoded, line ends kept.
  std::string Log();
  std::string LogPath() const { return dir_.File("ICSR_log.txt"); }
  // Files of the program folder that this process still holds open.
  int OpenFilesInProgramFolder() const;

  corvane::test::TempDir dir_;
  Session session_;
  RecordingNotifier notifier_;
};

}  // namespace corvane::sgml::test

#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/notifier.h"
#include "core/session.h"
#include "core/text_codec.h"
#include "db/database.h"
#include "jobs/session_jobs.h"
#include "support/test_support.h"

namespace corvane::sgml::test {

using Cells = std::vector<std::pair<std::string, db::Param>>;

// A default case database, a program folder and a work folder, and the session of a case.
class ExportFixture : public ::testing::Test {
 protected:
  ExportFixture() {
    std::filesystem::create_directories(dir_.File("app"));
    std::filesystem::create_directories(dir_.File("work"));
    session_.DataSource = corvane::test::MakeDefaultDatabase(dir_.File("corvane.db"));
    session_.AppDir = dir_.File("app") + "/";
    session_.TargetDir = dir_.File("work");  // no trailing separator: the export adds one
    session_.ID = "JP-XXXXX-20031027";
    session_.Version = "1";
    db_.emplace(session_.DataSource);
  }

  db::Database& db() { return *db_; }

  // Adds a row of the case to a case table.
  void Put(const std::string& table, Cells cells) {
    cells.insert(cells.begin(), {{"ID", session_.ID}, {"Version", session_.Version}});
    db().InsertRow(table, cells);
  }

  bool Export() {
    notifier_.Clear();
    return jobs::Export(jobs::EnvironmentOf(session_), jobs::ExportRequestOf(session_), notifier_)
        .written;
  }

  std::string WorkFile(const std::string& name) const { return dir_.File("work") + "/" + name; }
  std::string IcsrFile() const { return WorkFile("I-XXXXX-20031027-001.sgm"); }
  std::string JItemFile() const { return WorkFile("J-XXXXX-20031027-001.sgm"); }

  // The names of the files in the work folder, sorted.
  std::vector<std::string> WorkFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.File("work"))) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  corvane::test::TempDir dir_;
  Session session_;
  RecordingNotifier notifier_;
  std::optional<db::Database> db_;
};

// The message that ends an export.
inline std::string Completed(const std::string& id) {
  return id + "の\r\nICSR DTD ファイルが作成されました。";
}

// The bytes of a file as the export writes these lines: CP932, each line ending in CR LF.
inline std::string FileBytes(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return core::EncodeFromUtf8(text, core::Encoding::kCp932);
}

}  // namespace corvane::sgml::test

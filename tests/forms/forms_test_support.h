#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/notifier.h"
#include "core/session.h"
#include "db/database.h"
#include "support/test_support.h"

namespace corvane::test {

// A fresh default case database in its own folder, with a work folder beside it.
class CaseDatabase {
 public:
  CaseDatabase();

  db::Database& db() { return db_; }
  const std::string& path() const { return path_; }
  std::string work_dir() const { return dir_.dir() + "work/"; }

  // Adds one row of the case ("JP-T-1", "1") or another case key.
  void Insert(const std::string& table, std::vector<std::pair<std::string, db::Param>> cells,
              const std::string& id = kId, const std::string& version = "1");
  // Runs a fixture script from the forms test data folder.
  void RunScript(const std::string& file_name);

  // A session for the report job on this database.
  Session ReportSession(const std::string& id, const std::string& format,
                        const std::string& type) const;

  static constexpr const char* kId = "JP-T-1";

 private:
  TempDir dir_;
  std::string path_;
  db::Database db_;
};

// Runs the report job on the session's case and options; true when the pages were written.
bool RunReport(const Session& session, Notifier& notifier);

// The forms test data folder, ending in "/".
std::string FormsDataDir();

// Imports the bundled demo pair ("I-..." and its J-item file "J-...") into the database and
// returns the case id; empty when the demo files are absent.
std::string ImportDemoCase(CaseDatabase& cases);

// Compares the written pages with the expected ones in `golden_dir`, byte for byte (or
// rewrites them under CORVANE_UPDATE_GOLDEN=1).
void ExpectPagesMatchGolden(const std::string& work_dir, const std::string& golden_dir,
                            const std::vector<std::string>& pages);

}  // namespace corvane::test

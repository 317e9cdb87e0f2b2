#include "forms/forms_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/notifier.h"
#include "jobs/session_jobs.h"
#include "support/test_server.h"

namespace corvane::test {

// Runs the whole report job from the session, and only whether pages were written is reported
// back, while messages go to the notifier.
bool RunReport(const Session& session, Notifier& notifier) {
  return jobs::Report(jobs::EnvironmentOf(session), jobs::ReportRequestOf(session), notifier)
      .written;
}

std::string FormsDataDir() { return TestDataDir() + "/forms/"; }

std::string ImportDemoCase(CaseDatabase& cases) {
  std::string icsr, jitems;
  std::error_code ec;
  // The error_code overload makes a missing demo folder yield no entries instead of throwing, so
  // the function returns empty. If several files share a prefix, the last one listed wins.
  for (const auto& entry : std::filesystem::directory_iterator(CORVANE_DEMO_DIR, ec)) {
    const auto name = entry.path().filename().string();
    if (entry.path().extension() != ".sgm") continue;
    if (name.starts_with("I-")) icsr = entry.path().string();
    if (name.starts_with("J-")) jitems = entry.path().string();
  }
  if (icsr.empty()) return {};
  // The case id is empty because the import decides it, and the id comes back through result.key.
  Session session = cases.ReportSession({}, "1", "2");
  session.TargetFile = icsr;
  session.TargetFile2 = jitems;
  RecordingNotifier notifier;
  const auto result =
      jobs::Import(jobs::EnvironmentOf(session), jobs::ImportRequestOf(session), notifier);
  EXPECT_TRUE(result.stored) << testing::PrintToString(notifier.Texts());
  return result.key ? result.key->id : std::string();
}

void ExpectPagesMatchGolden(const std::string& work_dir, const std::string& golden_dir,
                            const std::vector<std::string>& pages) {
  for (const auto& page : pages) {
    SCOPED_TRACE(page);
    ExpectMatchesGolden(ReadBytes(work_dir + page), golden_dir + page);
  }
}

// dir_ is declared before path_ and db_, so the temporary folder already exists when the database
// file is made inside it.
CaseDatabase::CaseDatabase() : path_(MakeDefaultDatabase(dir_.File("case.db"))), db_(path_) {
  std::filesystem::create_directories(work_dir());
}

void CaseDatabase::Insert(const std::string& table,
                          std::vector<std::pair<std::string, db::Param>> cells,
                          const std::string& id, const std::string& version) {
  cells.emplace_back("ID", id);
  cells.emplace_back("Version", version);
  db_.InsertRow(table, cells);
}

void CaseDatabase::RunScript(const std::string& file_name) {
  std::ifstream in(FormsDataDir() + file_name, std::ios::binary);
  std::stringstream script;
  script << in.rdbuf();
  // The fixture text goes through ForEngine with the database's engine kind before it runs.
  db_.ExecuteScript(ForEngine(db_.IsServer(), script.str()));
}

Session CaseDatabase::ReportSession(const std::string& id, const std::string& format,
                                    const std::string& type) const {
  Session session;
  session.DataSource = path_;
  session.AppDir = dir_.dir();
  session.TargetDir = work_dir();
  session.ID = id;
  session.Version = "1";
  session.OutPutFormat = format;
  session.OutPutType = type;
  return session;
}

}  // namespace corvane::test

#include "forms/forms_test_support.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace corvane::test {

std::string FormsDataDir() { return TestDataDir() + "/forms/"; }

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
  db_.ExecuteScript(script.str());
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

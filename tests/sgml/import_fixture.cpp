/*
 * Implements the fixture behind the import tests. Each test gets a default case database, and its
 * temporary folder serves as the program folder. Tests write messages there, run the import job
 * with a recording notifier, and read back the rows, the log and any open file handles. Case
 * tables are found from the names listed in TC_elements and TC_MHLW_elements, keeping only those
 * that exist as tables.
 */
#include "import_fixture.h"

#include <filesystem>
#include <vector>

#include "core/text_file.h"
#include "db/database.h"
#include "support/test_server.h"
#include "jobs/session_jobs.h"

namespace corvane::sgml::test {

ImportFixture::ImportFixture() {
  session_.DataSource = corvane::test::MakeDefaultDatabase(dir_.File("corvane.db"));
  session_.AppDir = dir_.dir();
}

std::string ImportFixture::WriteMessage(const std::string& name, const std::string& utf8,
                                        core::Encoding encoding, bool lf_only) {
  // Line ends become CR LF before encoding, so "a\nb" is written as "a\r\nb" in the chosen
  // encoding; with lf_only the text keeps its LFs.
  std::string text;
  for (char c : utf8) {
    if (c == '\n' && !lf_only) text += '\r';
    text += c;
  }
  const auto path = dir_.File(name);
  corvane::test::WriteBytes(path, core::EncodeFromUtf8(text, encoding));
  return path;
}

ImportResult ImportFixture::Import(const std::string& icsr, const std::string& jitems,
                                  const std::string& version) {
  session_.TargetFile = icsr;
  session_.TargetFile2 = jitems;
  // Clearing first makes Failures and Texts hold only this run's messages.
  notifier_.Clear();
  auto request = jobs::ImportRequestOf(session_);
  request.version = version;
  // The job reports the key through this callback; copying it into the session lets tests check it
  // even when the import fails afterwards.
  request.key_found = [this](const CaseKey& key) {
    session_.ID = key.id;
    session_.Version = key.version;
  };
  const auto result = jobs::Import(jobs::EnvironmentOf(session_), request, notifier_);
  // With no key found, id and version come back empty while stored and cases are still passed
  // through.
  if (!result.key) return {result.stored, "", "", result.cases};
  return {result.stored, result.key->id, result.key->version, result.cases};
}

std::string ImportFixture::Query(const std::string& sql) {
  db::Database db(session_.DataSource);
  std::string text;
  for (const auto& row : db.Query(corvane::test::ForEngine(db.IsServer(), sql))) {
    if (!text.empty()) text += ';';
    for (size_t i = 0; i < row.size(); ++i) {
      if (i > 0) text += '|';
      text += row[i].value_or("NULL");
    }
  }
  return text;
}

int ImportFixture::Count(const std::string& table) {
  return std::stoi(Query("SELECT count(*) FROM \"" + table + "\""));
}

namespace {

std::vector<std::string> CaseTables(db::Database& db) {
  std::vector<std::string> tables;
  for (const auto* definitions : {"TC_elements", "TC_MHLW_elements"}) {
    for (const auto& row : db.Query(std::string("SELECT name FROM ") + definitions)) {
      // Only names that exist as tables are kept, so a definition naming a missing table is
      // skipped when rows are counted or emptied.
      if (db.HasTable(row.Text("name"))) tables.push_back(row.Text("name"));
    }
  }
  return tables;
}

}  // namespace

int ImportFixture::CountAllCaseRows() {
  db::Database db(session_.DataSource);
  int rows = 0;
  for (const auto& table : CaseTables(db)) rows += Count(table);
  return rows;
}

// Every column but the stored order, which numbers the rows of the whole database, not of a
// case: two imports of the same case compare equal.
std::string ImportFixture::AllCaseRows() {
  std::vector<std::pair<std::string, std::string>> selects;
  {
    db::Database db(session_.DataSource);
    for (const auto& table : CaseTables(db)) {
      std::string columns;
      for (const auto& column : db.Columns(table)) {
        if (db::SameName(column, db::kStoredOrder)) continue;
        columns += (columns.empty() ? "" : ", ") + db::Database::Quote(column);
      }
      selects.emplace_back(table, "SELECT " + columns + " FROM " + db::Database::Quote(table) +
                                      " ORDER BY " + db::kStoredOrder);
    }
  }
  std::string rows;
  for (const auto& [table, select] : selects) rows += table + ": " + Query(select) + "\n";
  return rows;
}

void ImportFixture::EmptyCaseTables() {
  db::Database db(session_.DataSource);
  for (const auto& table : CaseTables(db)) db.Execute("DELETE FROM " + db::Database::Quote(table));
}

std::string ImportFixture::Log() { return core::ReadWholeText(LogPath()); }

int ImportFixture::OpenFilesInProgramFolder() const {
  int open = 0;
  // Counts the process's open descriptors under /proc/self/fd whose link target begins with the
  // folder path. A descriptor that cannot be read, for example one closed while listing, sets the
  // error code and is not counted.
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    const auto target = std::filesystem::read_symlink(fd.path(), ec).string();
    if (!ec && target.starts_with(dir_.path().string())) ++open;
  }
  return open;
}

}  // namespace corvane::sgml::test

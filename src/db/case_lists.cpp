/*
 * Lists the stored safety reports of a session's data source (ids, id and version pairs, or the
 * versions of one id) and resets the case data. Each list opens its own Database on the session's
 * DataSource and reads safetyreport ordered by Seq_Num. A reset empties every table named by the
 * ICSR and MHLW definition tables inside one transaction; only after the commit does it clear the
 * session's target files and case key and report success through the notifier.
 */
#include "db/case_lists.h"

#include <strings.h>

#include "core/error.h"
#include "db/database.h"
#include "db/element_grid.h"
#include "db/history.h"

namespace corvane::db {
namespace {

// Shown by ResetCases after a successful reset.
constexpr const char* kResetDone = "取込データが消去されました。";
// Put before the error's text when a reset fails.
constexpr const char* kResetFailed = "リセットに失敗しました。取込データは消去されていません。";

// Rows come in the order they were stored, one entry per safetyreport row.
std::vector<Row> SafetyReports(const Session& session, const std::string& sql,
                               const Params& params = {}) {
  // A fresh connection per call, closed when the function returns; RequireTable throws DataError
  // when safetyreport is missing.
  Database db(session.DataSource);
  db.RequireTable("safetyreport");
  return db.Query(sql, params);
}

// The case tables named by one definition table, in definition order. Definition, code and
// history tables are never case tables: a definition naming one would wipe the program's own
// configuration or the record of who changed what.
std::vector<std::string> CaseTablesOf(Database& db, const char* definitions) {
  db.RequireTable(definitions);
  std::vector<std::string> tables;
  for (const auto& row :
       db.Query("SELECT name FROM " + Database::Quote(definitions) + " ORDER BY ID, Sub_ID")) {
    const auto name = row.Text("name");
    // Prefix tests ignore letter case, so "tc_codes" or "SQLITE_sequence" is refused like "TC_",
    // and so is any spelling of the history table's name.
    if (strncasecmp(name.c_str(), "TC_", 3) == 0 || strncasecmp(name.c_str(), "sqlite_", 7) == 0 ||
        strncasecmp(name.c_str(), "pg_", 3) == 0 || strcasecmp(name.c_str(), kHistoryTable) == 0) {
      throw DataError(
          error_code::kBadDefinition,
          std::string(definitions) + " が症例テーブルでない \"" + name + "\" を指定しています");
    }
    // An empty name can pass the check above, so it is caught here together with names of tables
    // the database lacks.
    if (name.empty() || !db.HasTable(name)) {
      throw DataError(
          error_code::kBadDefinition,
          std::string(definitions) + " が存在しないテーブル \"" + name + "\" を指定しています");
    }
    tables.push_back(name);
  }
  return tables;
}

void EmptyCaseTables(const Session& session) {
  Database db(session.DataSource);
  Transaction transaction(db);
  // The ICSR definitions are read and emptied before the MHLW ones; a bad name in the second table
  // throws after the first table's deletes, which the uncommitted transaction then undoes in its
  // destructor.
  for (const char* definitions : {kIcsrDefinitions, kMhlwDefinitions}) {
    for (const auto& table : CaseTablesOf(db, definitions)) {
      db.Execute("DELETE FROM " + Database::Quote(table));
    }
  }
  // Nothing is kept unless every named table was emptied.
  transaction.Commit();
}

}  // namespace

std::vector<std::string> ListCaseIds(const Session& session) {
  std::vector<std::string> ids;
  for (const auto& row : SafetyReports(session, "SELECT ID FROM safetyreport ORDER BY Seq_Num")) {
    ids.push_back(row.Text("ID"));
  }
  return ids;
}

std::vector<std::pair<std::string, std::string>> ListCaseKeys(const Session& session) {
  std::vector<std::pair<std::string, std::string>> keys;
  for (const auto& row :
       SafetyReports(session, "SELECT ID, Version FROM safetyreport ORDER BY Seq_Num")) {
    keys.emplace_back(row.Text("ID"), row.Text("Version"));
  }
  return keys;
}

std::vector<std::string> ListCaseVersions(const Session& session, const std::string& id) {
  std::vector<std::string> versions;
  for (const auto& row : SafetyReports(
           session, "SELECT Version FROM safetyreport WHERE ID = ? ORDER BY Seq_Num", {id})) {
    versions.push_back(row.Text("Version"));
  }
  return versions;
}

// The session fields are cleared only when EmptyCaseTables returned, so a failed reset leaves the
// session pointing at its case as before.
bool ResetCases(Session& session, Notifier& notifier) {
  try {
    EmptyCaseTables(session);
  } catch (const Error& e) {
    // Error is caught first so its Describe() text is shown; any other std::exception shows its
    // what() text.
    notifier.Failure(std::string(kResetFailed) + "\n" + e.Describe());
    return false;
  } catch (const std::exception& e) {
    notifier.Failure(std::string(kResetFailed) + "\n" + e.what());
    return false;
  }
  session.TargetFile.clear();
  session.TargetFile2.clear();
  session.ID.clear();
  session.Version.clear();
  notifier.Message(kResetDone);
  return true;
}

}  // namespace corvane::db

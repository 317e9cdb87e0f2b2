/*
 * Runs the case listings and the reset against the case database. Each job opens the database
 * through OpenCaseDatabase, so a file from an earlier release is refused like any other failure.
 * The listings share Read, which turns any failure into notifier messages and nullopt. Reset
 * empties the case tables and the kept R3 items and appends history, all in one transaction; on
 * failure it reports the error and writes an unchanged record instead.
 */
#include "jobs/case_lists.h"

#include <functional>

#include "db/case_tables.h"
#include "db/database.h"
#include "jobs/failure_text.h"
#include "jobs/history_record.h"
#include "r3/case_store.h"
#include "db/upgrade_database.h"

namespace corvane::jobs {
namespace {

constexpr const char* kDatabaseNotFound = "ini file の設定にてDBファイルが見つかりません！";
constexpr const char* kResetDone = "取込データが消去されました。";
constexpr const char* kResetFailed = "リセットに失敗しました。取込データは消去されていません。";

// Reads from the database; a failure is reported and gives nullopt.
template <typename T>
std::optional<T> Read(const Environment& environment, Notifier& notifier, bool name_settings,
                      const std::function<T(db::Database&)>& read) {
  // The database is opened inside the try for each call, so a missing file or an earlier-release
  // file is reported through the same path as a failed read.
  try {
    db::Database db = db::OpenCaseDatabase(environment.data_source, environment.lock_wait_ms);
    return read(db);
  } catch (const std::exception& failure) {
    const Error error = AsError(failure);
    // The settings are blamed only when the open itself failed and the caller asked for it; the
    // cause text follows in every case.
    if (name_settings && error.code() == error_code::kDatabaseOpen) {
      notifier.Failure(kDatabaseNotFound);
    }
    notifier.Failure(CauseText(error));
    return std::nullopt;
  }
}

}  // namespace

std::optional<std::vector<std::string>> ListCaseIds(const Environment& environment,
                                                    Notifier& notifier) {
  // Passing true means a failed open first tells the user that the settings name no usable
  // database.
  return Read<std::vector<std::string>>(environment, notifier, true, db::StoredCaseIds);
}

std::optional<std::vector<std::string>> ListCaseVersions(const Environment& environment,
                                                         const std::string& id,
                                                         Notifier& notifier) {
  // The version list passes false, so a failed open gives only its cause.
  return Read<std::vector<std::string>>(environment, notifier, false, [&id](db::Database& db) {
    return db::StoredCaseVersions(db, id);
  });
}

std::optional<std::vector<CaseKey>> ListCaseKeys(const Environment& environment,
                                                 Notifier& notifier) {
  return Read<std::vector<CaseKey>>(environment, notifier, true, db::StoredCaseKeys);
}

std::optional<int> CountCases(const Environment& environment, Notifier& notifier) {
  return Read<int>(environment, notifier, true, db::CountStoredCases);
}

ResetResult Reset(const Environment& environment, Notifier& notifier) {
  ResetResult result;
  try {
    db::Database db = db::OpenCaseDatabase(environment.data_source, environment.lock_wait_ms);
    db::Transaction transaction(db);
    // The count is taken inside the same transaction and before the tables are emptied, so it
    // reports what this reset removed.
    result.removed = db::CountStoredCases(db);
    const auto rows = db::EmptyCaseTables(db);
    // The kept R3 items belong to the cases; a database made before they were kept has none.
    if (r3::HasKeptTable(db)) {
      db.Execute(std::string("DELETE FROM ") + db::Database::Quote(r3::kKeptTable));
    }
    // The history row shares the reset's transaction, so it exists only if the emptying commits.
    db::AppendHistory(db, {.job = "reset",
                           .row_count = rows,
                           .outcome = db::outcome::kOk,
                           .detail = std::to_string(result.removed) + " cases"});
    transaction.Commit();
  } catch (const std::exception& failure) {
    const auto error = AsError(failure);
    notifier.Failure(std::string(kResetFailed) + "\n" + CauseText(error));
    // The reset's own transaction did not commit, so its record goes through RecordUnchanged in a
    // transaction of its own.
    RecordUnchanged(environment,
                    {.job = "reset", .outcome = OutcomeOf(error), .detail = CauseText(error)});
    // Gives done false and removed zero.
    return {};
  }
  result.done = true;
  notifier.Message(kResetDone);
  return result;
}

}  // namespace corvane::jobs

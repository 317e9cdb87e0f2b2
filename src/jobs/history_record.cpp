/*
 * Records jobs that changed nothing in the history table, and sorts a failure into refused or
 * failed for that record.
 */
#include "jobs/history_record.h"

#include "db/database.h"

namespace corvane::jobs {

void RecordUnchanged(const Environment& environment, db::HistoryEntry entry) noexcept {
  try {
    db::Database db(environment.data_source, environment.lock_wait_ms);
    // A database without the history table gets no record and raises no error.
    if (!db.HasTable(db::kHistoryTable)) return;
    db::Transaction transaction(db);
    db::AppendHistory(db, std::move(entry));
    transaction.Commit();
  } catch (...) {
  }
}

const char* OutcomeOf(const Error& error) {
  if (error.code() == error_code::kCaseNotStored || error.code() == error_code::kDuplicateKey) {
    return db::outcome::kRefused;
  }
  return db::outcome::kFailed;
}

}  // namespace corvane::jobs

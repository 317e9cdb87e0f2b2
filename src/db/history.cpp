/*
 * Appends to and reads the History table. AppendHistory stamps the entry with the UTC time, the
 * operating-system user and the database user, then stores it through AppendRecordedHistory. That
 * function checks that the table exists and inserts one row with bound values. ReadHistory reads
 * the rows back sorted by Seq_Num, optionally only those of one case ID.
 */
#include "db/history.h"

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <ctime>

#include "db/database.h"

namespace corvane::db {
namespace {

constexpr char kInsert[] =
    "INSERT INTO History (Time_UTC, OS_User, DB_User, Job, ID, Version, Row_Count, Outcome, "
    "Detail) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr char kSelect[] =
    "SELECT Time_UTC, OS_User, DB_User, Job, ID, Version, Row_Count, Outcome, Detail "
    "FROM History";

// Empty id, version and detail are stored as Null, so a lookup by ID = ? never finds those rows.
Param TextOrNull(const std::string& text) {
  if (text.empty()) return nullptr;
  return text;
}

// Row_Count goes through std::stoll, which throws when the stored text is not a number.
HistoryEntry EntryOf(const Row& row) {
  return {.job = row.Text("Job"),
          .id = row.Text("ID"),
          .version = row.Text("Version"),
          .row_count = std::stoll(row.Text("Row_Count")),
          .outcome = row.Text("Outcome"),
          .detail = row.Text("Detail"),
          .time_utc = row.Text("Time_UTC"),
          .os_user = row.Text("OS_User"),
          .db_user = row.Text("DB_User")};
}

}  // namespace

std::string OsUserName() {
  // getpwuid returns null when the user ID has no account entry; the text then falls back to the
  // number, such as "uid 1000".
  if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name) return entry->pw_name;
  return "uid " + std::to_string(geteuid());
}

std::string UtcNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  // gmtime_r fills the caller's struct instead of a shared one.
  gmtime_r(&now, &utc);
  // 32 bytes hold the 20 characters of the format and the terminating zero.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

void AppendHistory(Database& db, HistoryEntry entry) {
  // The entry is taken by value, so these stamps do not change the caller's copy.
  entry.time_utc = UtcNow();
  entry.os_user = OsUserName();
  entry.db_user = db.UserName();
  AppendRecordedHistory(db, entry);
}

void AppendRecordedHistory(Database& db, const HistoryEntry& entry) {
  db.RequireTable(kHistoryTable);
  db.Execute(kInsert, {entry.time_utc, entry.os_user, entry.db_user, entry.job,
                       TextOrNull(entry.id), TextOrNull(entry.version), entry.row_count,
                       entry.outcome, TextOrNull(entry.detail)});
}

std::vector<HistoryEntry> ReadHistory(Database& db, const std::string& id) {
  db.RequireTable(kHistoryTable);
  // An empty id selects every entry; Seq_Num keeps the order the rows were appended in.
  const auto rows = id.empty() ? db.Query(std::string(kSelect) + " ORDER BY Seq_Num")
                               : db.Query(std::string(kSelect) + " WHERE ID = ? ORDER BY Seq_Num",
                                          {id});
  std::vector<HistoryEntry> entries;
  for (const auto& row : rows) entries.push_back(EntryOf(row));
  return entries;
}

}  // namespace corvane::db

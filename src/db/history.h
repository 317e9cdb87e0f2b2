#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::db {

class Database;

// The record of who changed what: one row per run of a job that changes data, only ever
// appended to (layout in docs/database.md).
inline constexpr char kHistoryTable[] = "History";

namespace outcome {
inline constexpr char kOk[] = "ok";
inline constexpr char kRefused[] = "refused";  // nothing to do, or not allowed: nothing changed
inline constexpr char kFailed[] = "failed";    // rolled back: nothing changed
}  // namespace outcome

struct HistoryEntry {
  std::string job{};      // import, getcode, reset, copy-db
  std::string id{};       // case key; both empty for a job over every case
  std::string version{};
  int64_t row_count = 0;  // rows added, changed or removed
  std::string outcome{};
  std::string detail{};
  // Set when the entry is appended.
  std::string time_utc{};
  std::string os_user{};
  std::string db_user{};
};

// Appends one entry, stamped with the time and the users, inside the caller's transaction when
// there is one: a job's changes and its record are stored together or not at all.
void AppendHistory(Database& db, HistoryEntry entry);

// Appends an entry as it was recorded elsewhere (its time and users kept), for copying a
// database.
void AppendRecordedHistory(Database& db, const HistoryEntry& entry);

// The entries in the order they were appended; only those of one case id when `id` is given.
std::vector<HistoryEntry> ReadHistory(Database& db, const std::string& id = "");

// The user of the operating system this program runs as.
std::string OsUserName();

// Now, in UTC, as "2024-05-01T09:30:00Z".
std::string UtcNow();

}  // namespace corvane::db

#include "jobs/r3_import.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>

#include "core/error.h"
#include "core/text_file.h"
#include "db/case_tables.h"
#include "db/database.h"
#include "r3/case_store.h"
#include "r3/converter.h"
#include "sgml/import_log.h"
#include "db/upgrade_database.h"

namespace corvane::jobs {
namespace {

// Enough for an XML declaration and the comments senders put before the root.
constexpr std::streamsize kPeekBytes = 64 * 1024;

bool HasR3Root(const std::string& head) {
  size_t at = 0;
  while ((at = head.find('<', at)) != std::string::npos) {
    if (head.compare(at, 4, "<!--") == 0) {
      at = head.find("-->", at);
      if (at == std::string::npos) return false;
      continue;
    }
    const char next = at + 1 < head.size() ? head[at + 1] : '\0';
    if (next != '?' && next != '!') {
      // A lone message is R3 as well: the reader refuses it for want of the batch, saying so.
      return head.compare(at + 1, 17, "MCCI_IN200100UV01") == 0 ||
             head.compare(at + 1, 15, "PORR_IN049016UV") == 0;
    }
    ++at;
  }
  return false;
}

int VersionNumber(const std::string& version) {
  int number = 0;
  const auto [end, ec] = std::from_chars(version.data(), version.data() + version.size(), number);
  return ec == std::errc() && end == version.data() + version.size() ? number : 0;
}

// One past the highest numeric version of the id, counting cases stored and those already
// given a version in this message.
std::string NextFreeVersion(db::Database& db, const std::string& id,
                            const std::vector<CaseKey>& taken) {
  int highest = 0;
  for (const auto& version : db::StoredCaseVersions(db, id)) {
    highest = std::max(highest, VersionNumber(version));
  }
  for (const auto& key : taken) {
    if (key.id == id) highest = std::max(highest, VersionNumber(key.version));
  }
  return std::to_string(highest + 1);
}

// The keys of all cases, or the outcome that refuses the message; `progress.key` then names
// the case at fault.
std::optional<sgml::ImportOutcome> AssignKeys(db::Database& db,
                                              const std::vector<r3::R3Case>& cases,
                                              const sgml::ImportInput& run,
                                              sgml::ImportProgress& progress) {
  for (const auto& r3_case : cases) {
    const CaseKey key{r3_case.id, run.version.empty()
                                      ? NextFreeVersion(db, r3_case.id, progress.keys)
                                      : run.version};
    progress.key = key;
    for (const auto& seen : progress.keys) {
      if (seen == key) return sgml::ImportOutcome::kRepeatedKey;
    }
    if (db::IsCaseStored(db, key)) return sgml::ImportOutcome::kAlreadyStored;
    progress.keys.push_back(key);
  }
  progress.key = progress.keys.front();
  return std::nullopt;
}

void StoreOne(db::Database& db, r3::R3Case& r3_case, const CaseKey& key, sgml::ImportLog& log) {
  log.CaseKey(key.id, key.version);
  r3_case.r2.tables["safetyreport"].front().Set("safetyreportversion", key.version);
  r3::StoreCase(db, r3_case.r2, key.id, key.version);
  r3::StoreKept(db, r3_case.kept, key.id, key.version);
  // The rows are all stored before the kept items are logged, so that a failure among them
  // leaves the log as it stood before them.
  db.Flush();
  for (const auto& item : r3_case.kept) log.R3Kept(item.item, item.location);
}

sgml::ImportOutcome StoreAll(const sgml::ImportInput& run, sgml::ImportProgress& progress,
                             db::Database& db, std::vector<r3::R3Case>& cases,
                             sgml::ImportLog& log) {
  db.RequireTable(r3::kKeptTable);
  db::Transaction transaction(db);
  if (const auto refused = AssignKeys(db, cases, run, progress)) {
    log.Close();
    return *refused;
  }
  progress.key_known = true;
  if (run.key_found) run.key_found(progress.key);
  for (size_t i = 0; i < cases.size(); ++i) {
    StoreOne(db, cases[i], progress.keys[i], log);
    if (run.pass_done) run.pass_done(static_cast<int>(i + 1), static_cast<int>(cases.size()),
                                     "E2B(R3) " + progress.keys[i].id);
  }
  log.Close();
  transaction.Commit();
  return sgml::ImportOutcome::kStored;
}

}  // namespace

bool IsR3File(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  std::string head(kPeekBytes, '\0');
  in.read(head.data(), kPeekBytes);
  head.resize(static_cast<size_t>(in.gcount()));
  return HasR3Root(head);
}

sgml::ImportOutcome RunR3Import(const sgml::ImportInput& run, sgml::ImportProgress& progress) {
  if (!run.jitem_file.empty()) {
    // R3 carries its J2 items inside the message; a separate file would be read by nobody.
    throw DataError(error_code::kBadArgument,
                    "E2B(R3) のメッセージは J2 項目を含むため、J項目ファイルは指定できません",
                    run.jitem_file);
  }
  db::Database db = db::OpenCaseDatabase(run.data_source, run.lock_wait_ms);
  // The message is read before the log is touched: a refused file leaves the old log.
  auto cases = r3::ReadR3Batch(core::ReadWholeText(run.icsr_file, core::Encoding::kUtf8),
                               run.icsr_file);
  sgml::ImportLog log(run.log_path);
  try {
    return StoreAll(run, progress, db, cases, log);
  } catch (...) {
    log.KeepAfterFailure();
    throw;
  }
}

}  // namespace corvane::jobs

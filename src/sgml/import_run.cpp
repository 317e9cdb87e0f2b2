#include "sgml/import_run.h"

#include <filesystem>
#include <optional>

#include "core/error.h"
#include "db/case_tables.h"
#include "db/database.h"
#include "db/element_grid.h"
#include "db/history.h"
#include "sgml/element_text.h"
#include "sgml/group_pass.h"
#include "sgml/import_log.h"
#include "sgml/message_lines.h"
#include "sgml/report_split.h"
#include "db/upgrade_database.h"

namespace corvane::sgml {
namespace {

// Takes the text between the tags when the line holds both; a later line replaces an earlier
// value.
void TakeKeyPart(const std::string& line, std::string_view start_tag, std::string_view end_tag,
                 std::string& value) {
  const auto search = FindElement(line, start_tag, end_tag);
  if (!search.span) return;
  value = line.substr(search.span->value_begin, search.span->value_end - search.span->value_begin);
}

// Finds the case key; a later line replaces an earlier value.
CaseKey PreScan(const MessageLines& lines) {
  CaseKey key;
  for (const auto& line : lines) {
    TakeKeyPart(line, "<safetyreportversion>", "</safetyreportversion>", key.version);
    TakeKeyPart(line, "<safetyreportid>", "</safetyreportid>", key.id);
  }
  return key;
}

// The keys of all reports, or the outcome that refuses the message; `progress.key` then names
// the report at fault.
std::optional<ImportOutcome> FindKeys(const std::vector<MessageLines>& reports,
                                      const ImportInput& options, ImportProgress& progress) {
  for (const auto& report : reports) {
    CaseKey key = PreScan(report);
    progress.key = key;
    if (!options.version.empty() && !key.version.empty() && key.version != options.version) {
      return ImportOutcome::kOtherVersion;
    }
    if (key.version.empty()) key.version = options.version;
    progress.key = key;
    if (key.id.empty() || key.version.empty()) return ImportOutcome::kNoKey;
    for (const auto& seen : progress.keys) {
      if (seen.id == key.id && seen.version == key.version) return ImportOutcome::kRepeatedKey;
    }
    progress.keys.push_back(key);
  }
  progress.key = progress.keys.front();
  return std::nullopt;
}

void MarkStartOfPhase(const db::ElementGrid& grid, ImportProgress& progress) {
  progress.spot = {grid.At(grid.max_sub_id(), grid.max_id()).name, ""};
  progress.spot_known = true;
}

bool IsStored(db::Database& db, const CaseKey& key) {
  const std::string table = "safetyreport";
  db.RequireTable(table);
  return !db.Query("SELECT 1 FROM " + db::Database::Quote(table) +
                       " WHERE ID = ? AND Version = ? LIMIT 1",
                   {key.id, key.version})
              .empty();
}

// One pass per first-level group in ID order; each pass reads what the passes before it left.
void RunPasses(PassContext& context, MessageLines& lines, const ImportInput& run,
               ImportProgress& progress) {
  MessageLines rest;
  for (int id = 1; id <= context.grid.max_id(); ++id) {
    rest.clear();
    rest.reserve(lines.size());
    LineInput input(lines);
    progress.in_pass = true;
    RunGroupPass(context, id, input, rest);
    progress.in_pass = false;
    lines.swap(rest);
    if (run.pass_done) run.pass_done(id, context.grid.max_id(), context.grid.Group(id).name);
  }
}

// What no ICSR group took: the root element and anything unknown.
void LogIcsrResidue(const MessageLines& lines, ImportLog& log) {
  std::string residue;
  for (const auto& line : lines) residue += line;
  log.IcsrResidue(residue);
}

void LogJItemResidue(MessageLines& lines, ImportLog& log) {
  for (auto& line : lines) {
    DropEmptyJItemPairs(line);
    log.JItemResidueLine(line);
  }
}

void RunJItemPhase(const ImportInput& run, db::Database& db, CaseWriter& writer, ImportLog& log,
                   ImportProgress& progress) {
  auto grid = db::ElementGrid::Load(db, db::kMhlwDefinitions);
  MarkStartOfPhase(grid, progress);
  auto lines = ReadMessageLines(run.jitem_file);
  PassContext context{.grid = grid,
                      .kind = PassKind::kJItem,
                      .writer = writer,
                      .log = log,
                      .spot = progress.spot,
                      .message_file = run.jitem_file};
  RunPasses(context, lines, run, progress);
  LogJItemResidue(lines, log);
}

// One case: its own key, rows and log entries, the grid's counters from 0.
void ImportCase(db::Database& db, const ImportInput& run, const CaseKey& key,
                MessageLines& lines, ImportLog& log, ImportProgress& progress) {
  auto grid = db::ElementGrid::Load(db, db::kIcsrDefinitions);
  log.CaseKey(key.id, key.version);
  CaseWriter writer(db, key, progress.spot);
  PassContext context{.grid = grid,
                      .kind = PassKind::kIcsr,
                      .writer = writer,
                      .log = log,
                      .spot = progress.spot,
                      .message_file = run.icsr_file};
  RunPasses(context, lines, run, progress);
  LogIcsrResidue(lines, log);
  if (!run.jitem_file.empty()) RunJItemPhase(run, db, writer, log, progress);
}

std::optional<ImportOutcome> FindStoredKey(db::Database& db, ImportProgress& progress) {
  for (const auto& key : progress.keys) {
    if (!IsStored(db, key)) continue;
    progress.key = key;
    return ImportOutcome::kAlreadyStored;
  }
  return std::nullopt;
}

ImportOutcome RunWithLog(const ImportInput& run, ImportProgress& progress, db::Database& db,
                         const db::ElementGrid& grid, std::vector<MessageLines>& reports,
                         ImportLog& log) {
  if (const auto refused = FindKeys(reports, run, progress)) {
    log.Close();
    return *refused;
  }
  progress.key_known = true;
  if (run.key_found) run.key_found(progress.key);
  if (reports.size() > 1 && !run.jitem_file.empty()) {
    log.Close();
    return ImportOutcome::kBatchWithJItems;
  }

  db::Transaction transaction(db);
  if (const auto refused = FindStoredKey(db, progress)) {
    log.Close();
    return *refused;
  }
  for (size_t i = 0; i < reports.size(); ++i) {
    MarkStartOfPhase(grid, progress);
    ImportCase(db, run, progress.keys[i], reports[i], log, progress);
  }
  log.Close();
  // The records go with the cases: all are stored or none.
  for (const auto& key : progress.keys) {
    db::AppendHistory(db, {.job = "import",
                           .id = key.id,
                           .version = key.version,
                           .row_count = db::CountCaseRows(db, key),
                           .outcome = db::outcome::kOk,
                           .detail = std::filesystem::path(run.icsr_file).filename().string()});
  }
  transaction.Commit();
  return ImportOutcome::kStored;
}

// One run. With `rows_at_once` every row is stored by its own call, so that a failure comes
// from the row in hand.
ImportOutcome RunOnce(const ImportInput& run, ImportProgress& progress, bool rows_at_once) {
  db::Database db = db::OpenCaseDatabase(run.data_source, run.lock_wait_ms);
  if (rows_at_once) db.SendRowsAtOnce();
  const auto grid = db::ElementGrid::Load(db, db::kIcsrDefinitions);
  MarkStartOfPhase(grid, progress);

  // The message is read before the log is touched: without one the old log stays.
  auto reports = SplitReports(ReadMessageLines(run.icsr_file));
  ImportLog log(run.log_path);
  try {
    return RunWithLog(run, progress, db, grid, reports, log);
  } catch (const db::HeldBackFailure&) {
    throw;  // the run again writes the log
  } catch (...) {
    log.KeepAfterFailure();
    throw;
  }
}

}  // namespace

// On the server the rows go in batches, and a refused row is known only after the run has gone
// past it. Nothing is stored then, so the message is imported again with every row stored at
// once: that run fails at the refused row with the message, spot and log it has always given,
// and tells no progress of its own (the first told none past the failing pass).
ImportOutcome RunImport(const ImportInput& run, ImportProgress& progress) {
  try {
    return RunOnce(run, progress, false);
  } catch (const db::HeldBackFailure&) {
    ImportInput again = run;
    again.key_found = {};
    again.pass_done = {};
    progress = {};
    return RunOnce(again, progress, true);
  }
}

}  // namespace corvane::sgml

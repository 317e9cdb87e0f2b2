#include "sgml/import_run.h"

#include <optional>

#include "core/error.h"
#include "core/paths.h"
#include "db/database.h"
#include "db/element_grid.h"
#include "sgml/element_text.h"
#include "sgml/group_pass.h"
#include "sgml/import_log.h"
#include "sgml/message_lines.h"
#include "sgml/report_split.h"

namespace corvane::sgml {
namespace {

constexpr const char* kLogFile = "ICSR_log.txt";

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
                                      const ImportOptions& options, ImportProgress& progress) {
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
void RunPasses(PassContext& context, MessageLines& lines) {
  MessageLines rest;
  for (int id = 1; id <= context.grid.max_id(); ++id) {
    rest.clear();
    rest.reserve(lines.size());
    LineInput input(lines);
    RunGroupPass(context, id, input, rest);
    lines.swap(rest);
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

void RunJItemPhase(const Session& session, db::Database& db, CaseWriter& writer, ImportLog& log,
                   ImportProgress& progress) {
  auto grid = db::ElementGrid::Load(db, db::kMhlwDefinitions);
  MarkStartOfPhase(grid, progress);
  auto lines = ReadMessageLines(session.TargetFile2);
  PassContext context{.grid = grid,
                      .kind = PassKind::kJItem,
                      .writer = writer,
                      .log = log,
                      .spot = progress.spot,
                      .message_file = session.TargetFile2};
  RunPasses(context, lines);
  LogJItemResidue(lines, log);
}

// One case: its own key, rows and log entries, the grid's counters from 0.
void ImportCase(db::Database& db, const Session& session, const CaseKey& key, MessageLines& lines,
                ImportLog& log, ImportProgress& progress) {
  auto grid = db::ElementGrid::Load(db, db::kIcsrDefinitions);
  log.CaseKey(key.id, key.version);
  CaseWriter writer(db, key, progress.spot);
  PassContext context{.grid = grid,
                      .kind = PassKind::kIcsr,
                      .writer = writer,
                      .log = log,
                      .spot = progress.spot,
                      .message_file = session.TargetFile};
  RunPasses(context, lines);
  LogIcsrResidue(lines, log);
  if (!session.TargetFile2.empty()) RunJItemPhase(session, db, writer, log, progress);
}

std::optional<ImportOutcome> FindStoredKey(db::Database& db, ImportProgress& progress) {
  for (const auto& key : progress.keys) {
    if (!IsStored(db, key)) continue;
    progress.key = key;
    return ImportOutcome::kAlreadyStored;
  }
  return std::nullopt;
}

}  // namespace

ImportOutcome RunImport(Session& session, const ImportOptions& options, ImportProgress& progress) {
  db::Database db(session.DataSource);
  const auto grid = db::ElementGrid::Load(db, db::kIcsrDefinitions);
  MarkStartOfPhase(grid, progress);

  auto reports = SplitReports(ReadMessageLines(session.TargetFile));
  ImportLog log(core::JoinPath(session.AppDir, kLogFile));
  if (const auto refused = FindKeys(reports, options, progress)) {
    log.Close();
    return *refused;
  }
  session.ID = progress.key.id;
  session.Version = progress.key.version;
  progress.key_known = true;
  if (reports.size() > 1 && !session.TargetFile2.empty()) {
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
    ImportCase(db, session, progress.keys[i], reports[i], log, progress);
  }
  log.Close();
  transaction.Commit();
  return ImportOutcome::kStored;
}

}  // namespace corvane::sgml

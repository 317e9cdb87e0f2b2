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
void PreScan(const MessageLines& lines, ImportProgress& progress) {
  for (const auto& line : lines) {
    TakeKeyPart(line, "<safetyreportversion>", "</safetyreportversion>", progress.key.version);
    TakeKeyPart(line, "<safetyreportid>", "</safetyreportid>", progress.key.id);
  }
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

}  // namespace

ImportOutcome RunImport(Session& session, ImportProgress& progress) {
  db::Database db(session.DataSource);
  auto grid = db::ElementGrid::Load(db, db::kIcsrDefinitions);
  MarkStartOfPhase(grid, progress);

  auto lines = ReadMessageLines(session.TargetFile);
  ImportLog log(core::JoinPath(session.AppDir, kLogFile));
  PreScan(lines, progress);
  if (progress.key.id.empty() || progress.key.version.empty()) {
    log.Close();
    return ImportOutcome::kNoKey;
  }
  session.ID = progress.key.id;
  session.Version = progress.key.version;
  progress.key_known = true;

  db::Transaction transaction(db);
  if (IsStored(db, progress.key)) {
    log.Close();
    return ImportOutcome::kAlreadyStored;
  }
  log.CaseKey(progress.key.id, progress.key.version);

  CaseWriter writer(db, progress.key, progress.spot);
  PassContext context{.grid = grid,
                      .kind = PassKind::kIcsr,
                      .writer = writer,
                      .log = log,
                      .spot = progress.spot,
                      .message_file = session.TargetFile};
  RunPasses(context, lines);
  LogIcsrResidue(lines, log);
  if (!session.TargetFile2.empty()) RunJItemPhase(session, db, writer, log, progress);

  log.Close();
  transaction.Commit();
  return ImportOutcome::kStored;
}

}  // namespace corvane::sgml

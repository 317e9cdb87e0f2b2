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
#include "sgml/staging_files.h"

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

// Copies the message into the staging file, trimmed, and finds the case key on the way. Every
// line is decoded here, so a byte that is not valid is reported with the message's own line.
void PreScan(LineReader& input, core::TextWriter& staging, ImportProgress& progress) {
  std::string bytes;
  while (input.NextBytes(bytes)) {
    const auto line = input.Decode(bytes);
    TakeKeyPart(line, "<safetyreportversion>", "</safetyreportversion>", progress.key.version);
    TakeKeyPart(line, "<safetyreportid>", "</safetyreportid>", progress.key.id);
    staging.WriteBytes(bytes);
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
// `first_input` is read by the first pass instead of the staging file, when given.
void RunPasses(PassContext& context, const StagingFiles& files, core::Encoding encoding,
               const std::string& first_input, const ImportInput& run, ImportProgress& progress) {
  for (int id = 1; id <= context.grid.max_id(); ++id) {
    {
      LineReader input(id == 1 && !first_input.empty() ? first_input : files.target, encoding);
      files.ClearTemporary();
      core::TextWriter staging(files.temporary, encoding);
      progress.in_pass = true;
      RunGroupPass(context, id, input, staging);
      progress.in_pass = false;
      staging.Close();
    }
    files.ReplaceTarget();
    if (run.pass_done) run.pass_done(id, context.grid.max_id(), context.grid.Group(id).name);
  }
}

// What no ICSR group took: the root element, the message's declarations and anything unknown.
void LogIcsrResidue(const StagingFiles& files, core::Encoding encoding, ImportLog& log) {
  LineReader input(files.target, encoding);
  std::string residue, line;
  while (input.Next(line)) residue += line;
  log.IcsrResidue(residue);
  files.ClearTemporary();
  core::TextWriter(files.temporary, encoding).Close();
}

void LogJItemResidue(const StagingFiles& files, core::Encoding encoding, ImportLog& log) {
  LineReader input(files.target, encoding);
  std::string line;
  while (input.Next(line)) {
    DropEmptyJItemPairs(line);
    log.JItemResidueLine(line);
  }
}

// The passes copy lines outside the groups as bytes and decode them only in a later pass over
// the staging file; decoding every line first names the J-item file's own line instead.
void CheckJItemBytes(const std::string& path, core::Encoding encoding) {
  LineReader input(path, encoding);
  std::string line;
  while (input.Next(line)) {
  }
}

void RunJItemPhase(const ImportInput& run, db::Database& db, CaseWriter& writer,
                   const StagingFiles& files, ImportLog& log, ImportProgress& progress) {
  auto grid = db::ElementGrid::Load(db, db::kMhlwDefinitions);
  MarkStartOfPhase(grid, progress);
  const auto encoding = core::DetectMessageEncoding(run.jitem_file);
  CheckJItemBytes(run.jitem_file, encoding);
  PassContext context{.grid = grid,
                      .kind = PassKind::kJItem,
                      .writer = writer,
                      .log = log,
                      .spot = progress.spot,
                      .message_file = run.jitem_file,
                      .encoding = encoding};
  RunPasses(context, files, encoding, run.jitem_file, run, progress);
  LogJItemResidue(files, encoding, log);
}

// Stores the case whose key the pre-scan found, in the transaction already begun.
void StoreCase(const ImportInput& run, db::Database& db, db::ElementGrid& grid,
               const StagingFiles& files, core::Encoding encoding, ImportLog& log,
               ImportProgress& progress) {
  files.ReplaceTarget();
  log.CaseKey(progress.key.id, progress.key.version);
  CaseWriter writer(db, progress.key, progress.spot);
  PassContext context{.grid = grid,
                      .kind = PassKind::kIcsr,
                      .writer = writer,
                      .log = log,
                      .spot = progress.spot,
                      .message_file = run.icsr_file,
                      .encoding = encoding};
  RunPasses(context, files, encoding, "", run, progress);
  LogIcsrResidue(files, encoding, log);
  if (!run.jitem_file.empty()) RunJItemPhase(run, db, writer, files, log, progress);
}

ImportOutcome RunWithLog(const ImportInput& run, ImportProgress& progress, db::Database& db,
                         db::ElementGrid& grid, const StagingFiles& files,
                         core::Encoding encoding, ImportLog& log) {
  {
    LineReader input(run.icsr_file, encoding);
    files.ClearTemporary();
    core::TextWriter staging(files.temporary, encoding);
    PreScan(input, staging, progress);
    staging.Close();
  }
  if (progress.key.id.empty() || progress.key.version.empty()) {
    log.Close();
    return ImportOutcome::kNoKey;
  }
  progress.key_known = true;
  if (run.key_found) run.key_found(progress.key);

  db::Transaction transaction(db);
  if (IsStored(db, progress.key)) {
    log.Close();
    return ImportOutcome::kAlreadyStored;
  }
  StoreCase(run, db, grid, files, encoding, log, progress);
  log.Close();
  // The record goes with the case: both are stored or neither.
  db::AppendHistory(db, {.job = "import",
                         .id = progress.key.id,
                         .version = progress.key.version,
                         .row_count = db::CountCaseRows(db, progress.key),
                         .outcome = db::outcome::kOk,
                         .detail = std::filesystem::path(run.icsr_file).filename().string()});
  transaction.Commit();
  return ImportOutcome::kStored;
}

}  // namespace

ImportOutcome RunImport(const ImportInput& run, ImportProgress& progress) {
  db::Database db(run.data_source, run.lock_wait_ms);
  auto grid = db::ElementGrid::Load(db, db::kIcsrDefinitions);
  MarkStartOfPhase(grid, progress);

  const StagingFiles files(run.work_dir);
  // The message opens before the log is touched: without one the old log stays.
  const auto encoding = core::DetectMessageEncoding(run.icsr_file);
  ImportLog log(run.log_path);
  try {
    return RunWithLog(run, progress, db, grid, files, encoding, log);
  } catch (...) {
    log.KeepAfterFailure();
    throw;
  }
}

}  // namespace corvane::sgml

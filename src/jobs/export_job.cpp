/*
 * Writes one stored case to files: either the SGML "I-" and "J-" pair through one SaveSet, or one
 * E2B(R3) message through WriteR3Case. On the SGML path the work folder is checked and outputs
 * that are input files are refused before the database is opened. The definitions, the stored
 * check and the export then share one read transaction, and both files are committed together. Any
 * failure becomes one notifier message naming the key. A success sends a completion message that
 * adds the file names when they were renamed, or lists what R3 could not carry.
 */
#include "jobs/export_job.h"

#include <filesystem>

#include "core/paths.h"
#include "core/save_file.h"
#include "db/case_tables.h"
#include "db/database.h"
#include "jobs/failure_text.h"
#include "sgml/export.h"
#include "sgml/export_files.h"
#include "db/upgrade_database.h"

namespace corvane::jobs {
namespace {

std::string NestingMessage(const std::string& marker) {
  return "多重階層は、２階層までです。\r\n" + marker + "の階層(plural)を0にセットしてください。";
}

// With the work folder following the chosen message, the "I-" name can be the message itself.
void RefuseInputFiles(const sgml::ExportFiles& files, const std::vector<std::string>& inputs) {
  for (const auto& output : {files.icsr, files.jitem}) {
    for (const auto& input : inputs) {
      std::error_code ec;
      // An empty input is skipped. With the error_code form, a comparison that fails returns
      // false, so an output that does not exist yet never counts as an input.
      if (input.empty() || !std::filesystem::equivalent(output, input, ec)) continue;
      throw FileError(error_code::kPathAccess,
                      "出力ファイルが取り込み元のファイルと同じため、上書きしません"
                      "（作業フォルダを変えてください）",
                      output);
    }
  }
}

sgml::ExportFiles WriteFiles(const Environment& environment, const ExportRequest& request,
                             Notifier& notifier) {
  const auto files = sgml::ExportFileNames(request.work_dir, request.key.id, request.key.version);
  // Both checks run before the database is opened, so a refused request touches neither the
  // database nor the folder's files.
  core::RequireWorkFolder(request.work_dir);
  RefuseInputFiles(files, request.input_files);
  db::Database db = db::OpenCaseDatabase(environment.data_source, environment.lock_wait_ms);
  // The read transaction is held for the rest of the function, so the definitions, the stored
  // check and the export all read within it.
  const db::ReadTransaction reading(db);
  auto definitions = sgml::LoadExportDefinitions(db);
  if (!db::IsCaseStored(db, request.key)) throw CaseNotStored(request.key);

  const core::RunFolder run_folder(environment.app_dir);
  // Both files are added to one SaveSet and committed only after ExportCase returns, which gives
  // the header's both-or-neither.
  core::SaveSet set(request.work_dir, environment.lock_wait_ms);
  auto& icsr = set.Add(std::filesystem::path(files.icsr).filename().string());
  auto& jitem = set.Add(std::filesystem::path(files.jitem).filename().string());
  // The scratch file lives in the run folder under the application folder, not in the work folder.
  // The callback turns each nesting marker into the two-level warning.
  sgml::ExportCase(
      db, definitions, request.key, icsr.writer(), jitem.writer(),
      core::JoinPath(run_folder.dir(), "temporary.txt"),
      [&notifier](const std::string& marker) { notifier.Message(NestingMessage(marker)); });
  set.Commit();
  return files;
}

// The file names are worth saying when they no longer show the id as it stands.
std::string Completion(const CaseKey& key, const sgml::ExportFiles& files) {
  std::string text = key.id + "の\r\nICSR DTD ファイルが作成されました。";
  // File names are added only for a renamed pair.
  if (files.renamed) {
    text += "\r\n（ファイル名: " + std::filesystem::path(files.icsr).filename().string() + "、" +
            std::filesystem::path(files.jitem).filename().string() + "）";
  }
  return text;
}

// What R3 cannot carry is said, so nobody takes the file for the whole case.
std::string CompletionR3(const CaseKey& key, const R3File& file) {
  std::string text = key.id + "の\r\nE2B(R3) ファイルが作成されました。\r\n（ファイル名: " +
                     std::filesystem::path(file.path).filename().string() + "）";
  if (file.not_carried.empty()) return text;
  text += "\r\nE2B(R3) に載せられないため出力していない項目:";
  for (const auto& leaf : file.not_carried) text += "\r\n  " + leaf;
  return text;
}

ExportResult ExportR3(const Environment& environment, const ExportRequest& request,
                      Notifier& notifier) {
  const auto file = WriteR3Case(environment, request.key, request.work_dir, request.r3_naming,
                                request.input_files);
  notifier.Message(CompletionR3(request.key, file));
  return {.written = true, .icsr_file = file.path, .jitem_file = {},
          .not_carried = file.not_carried};
}

}  // namespace

ExportResult Export(const Environment& environment, const ExportRequest& request,
                    Notifier& notifier) {
  ExportResult result;
  sgml::ExportFiles files;
  try {
    // The R3 path returns its own result and message from inside the try, so its failures get the
    // same key-naming wording as SGML ones.
    if (request.r3) return ExportR3(environment, request, notifier);
    files = WriteFiles(environment, request, notifier);
    result = {.written = true, .icsr_file = files.icsr, .jitem_file = files.jitem, .not_carried = {}};
  } catch (const std::exception& failure) {
    notifier.Failure("safetyreportid " + request.key.id + " / safetyreportversion " +
                     request.key.version + " の症例を出力できませんでした。\n" +
                     CauseText(AsError(failure)));
    // result is still default here: written false and no file names.
    return result;
  }
  // Only the SGML path reaches this message; ExportR3 sends its own.
  notifier.Message(Completion(request.key, files));
  return result;
}

}  // namespace corvane::jobs

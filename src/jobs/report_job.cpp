/*
 * Builds the form pages of one stored case, writes them into the work folder and tells the user
 * how it went. MakePages checks the arguments and reads the case under one read transaction.
 * Report writes the pages and turns any exception into a failure notice.
 */
#include "jobs/report_job.h"

#include "core/paths.h"
#include "core/save_file.h"
#include "db/case_tables.h"
#include "db/database.h"
#include "jobs/failure_text.h"
#include "report/forms/family_pages.h"
#include "report/forms/report_data.h"
#include "db/upgrade_database.h"

namespace corvane::jobs {
namespace {

// A job without a sink is simply not told.
void Tell(const ProgressSink& progress, const std::string& step, int done, int total) {
  if (progress) progress({step, done, total});
}

std::vector<report::Page> MakePages(const Environment& environment, const ReportRequest& request,
                                    const ProgressSink& progress) {
  const int output_type = report::ParseOutputType(request.type);
  report::RequireFormFamily(request.format);
  core::RequireWorkFolder(request.work_dir);
  db::Database db = db::OpenCaseDatabase(environment.data_source, environment.lock_wait_ms);
  // The transaction lives until the pages are built, so the stored check and the gathering read
  // one state of the database.
  const db::ReadTransaction reading(db);
  if (!db::IsCaseStored(db, request.key)) throw CaseNotStored(request.key);
  Tell(progress, "症例データを読み込み中", 0, 2);
  const auto data = report::GatherReportData(db, request.key.id, request.key.version, output_type,
                                             report::FamilyItemScope(request.format));
  Tell(progress, "様式を作成中", 1, 2);
  return report::FamilyPages(request.format, data);
}

}  // namespace

ReportResult Report(const Environment& environment, const ReportRequest& request,
                    Notifier& notifier, const ProgressSink& progress) {
  ReportResult result;
  try {
    const auto pages = MakePages(environment, request, progress);
    report::WritePages(request.work_dir, pages, environment.lock_wait_ms);
    Tell(progress, "様式を出力しました", 2, 2);
    for (const auto& page : pages) {
      result.pages.push_back(core::JoinPath(request.work_dir, page.file_name));
    }
    if (request.after_writing) request.after_writing(result.pages);
    result.written = true;
  } catch (const std::exception& failure) {
    const Error error = AsError(failure);
    notifier.Failure(ErrorNumberLine(error) + "\r\n" + CauseText(error));
    return result;
  }
  notifier.Message("症例データは、\r\n" + request.work_dir + "に、出力されました。");
  return result;
}

}  // namespace corvane::jobs

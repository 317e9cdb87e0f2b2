#include "sgml/import.h"

#include <exception>
#include <string>

#include "core/error.h"
#include "sgml/import_run.h"

namespace corvane::sgml {
namespace {

constexpr int kInternalError = 51;

std::string NothingStored(const std::string& cause) {
  return "症例データはDBに取り込まれていません。\n" + cause;
}

void ReportNoKey(const Session& session, const CaseKey& key, Notifier& notifier) {
  notifier.Failure("基本、ID Version の入手に失敗致しました。\r\nProgramを終了致します。");
  std::string missing;
  if (key.id.empty()) missing = "safetyreportid";
  if (key.version.empty())
    missing += missing.empty() ? "safetyreportversion" : " と safetyreportversion";
  notifier.Failure(
      NothingStored(session.TargetFile + ": " + missing +
                    " の値がありません（開始タグと終了タグを同じ行に書いた値が必要です）"));
}

void ReportAlreadyStored(const CaseKey& key, Notifier& notifier) {
  notifier.Failure(
      "safetyreportid " + key.id + " / safetyreportversion " + key.version +
      " の症例は既にDBに取り込まれています。取り込みを中止しました（何も書き込んでいません）。");
}

void ReportError(const Error& error, const Session& session, const ImportProgress& progress,
                 Notifier& notifier) {
  if (error.code() == error_code::kPathAccess) {
    notifier.Failure("目的とするファイルが設定されていません！");
    if (!session.TargetFile.empty()) notifier.Failure(NothingStored(error.Describe()));
    return;
  }
  notifier.Failure("ERROR" + std::to_string(error.code()) + "が発生しました。");
  if (progress.spot_known) notifier.Failure(progress.spot.group + ":" + progress.spot.element);
  notifier.Failure(NothingStored(error.Describe()));
}

}  // namespace

ImportResult SafetyReportImport(Session& session, Notifier& notifier) {
  ImportProgress progress;
  ImportResult result;
  try {
    switch (RunImport(session, progress)) {
      case ImportOutcome::kStored:
        notifier.Message("症例データは、DBに取り込まれました。");
        result.stored = true;
        break;
      case ImportOutcome::kNoKey:
        ReportNoKey(session, progress.key, notifier);
        break;
      case ImportOutcome::kAlreadyStored:
        ReportAlreadyStored(progress.key, notifier);
        break;
    }
  } catch (const Error& error) {
    ReportError(error, session, progress, notifier);
  } catch (const std::exception& error) {
    ReportError(Error(kInternalError, error.what()), session, progress, notifier);
  }
  if (progress.key_known) {
    result.id = progress.key.id;
    result.version = progress.key.version;
  }
  return result;
}

}  // namespace corvane::sgml

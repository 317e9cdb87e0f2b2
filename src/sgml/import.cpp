/*
 * Runs one message import and turns its outcome into notifier lines and an ImportResult.
 * SafetyReportImport hands a fresh ImportProgress to RunImport. A stored outcome lists the stored
 * cases, any other outcome goes to ReportRefusal, and a thrown error goes to ReportError.
 * RunImport fills the progress as it goes, so a key or failing spot it has already found is still
 * reported and returned when a later step throws.
 */
#include "sgml/import.h"

#include <exception>
#include <string>

#include "core/error.h"
#include "sgml/import_run.h"

namespace corvane::sgml {
namespace {

// Error code given to an exception that is not an Error, so it goes through the same report path.
constexpr int kInternalError = 51;

std::string NothingStored(const std::string& cause) {
  return "症例データはDBに取り込まれていません。\n" + cause;
}

void ReportNoKey(const Session& session, const CaseKey& key, Notifier& notifier) {
  notifier.Failure("基本、ID Version の入手に失敗致しました。\r\nProgramを終了致します。");
  std::string missing;
  if (key.id.empty()) missing = "safetyreportid";
  // With both values empty this gives "safetyreportid と safetyreportversion"; with only the
  // version empty, just "safetyreportversion".
  if (key.version.empty())
    missing += missing.empty() ? "safetyreportversion" : " と safetyreportversion";
  std::string how = "（開始タグと終了タグを同じ行に書いた値が必要です）";
  // Once the id was found, the hint points to the command-line version option instead of the
  // same-line layout.
  if (!key.id.empty()) {
    how =
        "（メッセージに safetyreportversion がないときは、corvane-cli import FILE --version V "
        "で版数を指定できます）";
  }
  notifier.Failure(NothingStored(session.TargetFile + ": " + missing + " の値がありません" + how));
}

std::string KeyText(const CaseKey& key) {
  return "safetyreportid " + key.id + " / safetyreportversion " + key.version;
}

void ReportRefusal(ImportOutcome outcome, const Session& session, const ImportProgress& progress,
                   const ImportOptions& options, Notifier& notifier) {
  const std::string nothing = "取り込みを中止しました（何も書き込んでいません）。";
  switch (outcome) {
    case ImportOutcome::kNoKey:
      ReportNoKey(session, progress.key, notifier);
      break;
    case ImportOutcome::kAlreadyStored:
      notifier.Failure(KeyText(progress.key) + " の症例は既にDBに取り込まれています。" + nothing);
      break;
    case ImportOutcome::kRepeatedKey:
      notifier.Failure(KeyText(progress.key) + " の症例がメッセージに2回以上あります。" + nothing);
      break;
    case ImportOutcome::kOtherVersion:
      notifier.Failure("safetyreportid " + progress.key.id + " の safetyreportversion " +
                       progress.key.version + " が指定された版数 " + options.version +
                       " と異なります。" + nothing);
      break;
    case ImportOutcome::kBatchWithJItems:
      notifier.Failure("J項目ファイルは1症例のメッセージにだけ指定できます（このメッセージは " +
                       std::to_string(progress.keys.size()) + " 症例）。" + nothing);
      break;
    // SafetyReportImport never passes kStored here; it is listed so the switch covers every
    // outcome and writes nothing.
    case ImportOutcome::kStored:
      break;
  }
}

// A message of several reports names every case it stored.
std::string Stored(const std::vector<CaseKey>& keys) {
  std::string text = "症例データは、DBに取り込まれました。";
  // One case gets only the plain line. Two or more add one "id / version" line per case, each
  // after a CR LF.
  if (keys.size() < 2) return text;
  for (const auto& key : keys) text += "\r\n" + key.id + " / " + key.version;
  return text;
}

void ReportError(const Error& error, const Session& session, const ImportProgress& progress,
                 Notifier& notifier) {
  // A path access failure adds its cause only when a target file was named.
  if (error.code() == error_code::kPathAccess) {
    notifier.Failure("目的とするファイルが設定されていません！");
    if (!session.TargetFile.empty()) notifier.Failure(NothingStored(error.Describe()));
    return;
  }
  notifier.Failure("ERROR" + std::to_string(error.code()) + "が発生しました。");
  // Where the run stopped, if the run got far enough to know it.
  if (progress.spot_known) notifier.Failure(progress.spot.group + ":" + progress.spot.element);
  notifier.Failure(NothingStored(error.Describe()));
}

}  // namespace

ImportResult SafetyReportImport(Session& session, Notifier& notifier,
                                const ImportOptions& options) {
  ImportProgress progress;
  ImportResult result;
  try {
    const auto outcome = RunImport(session, options, progress);
    if (outcome == ImportOutcome::kStored) {
      notifier.Message(Stored(progress.keys));
      result.stored = true;
      result.cases = progress.keys;
    } else {
      ReportRefusal(outcome, session, progress, options, notifier);
    }
  } catch (const Error& error) {
    ReportError(error, session, progress, notifier);
  } catch (const std::exception& error) {
    ReportError(Error(kInternalError, error.what()), session, progress, notifier);
  }
  // Set after a refusal or failure too, so the caller still gets the first key found.
  if (progress.key_known) {
    result.id = progress.key.id;
    result.version = progress.key.version;
  }
  return result;
}

}  // namespace corvane::sgml

/*
 * Imports a case message, SGML or E2B(R3), into the case database and words the outcome for the
 * user. Import builds an ImportInput from the environment and the request, then runs the import
 * for that format. The run fills an ImportProgress, which the reporting functions read afterward.
 * A refusal returned as an outcome and a failure that is thrown are both reported and recorded as
 * unchanged. The key is given back whenever the run learned it, whether or not the case was
 * stored.
 */
#include "jobs/import_job.h"

#include "core/save_file.h"
#include "jobs/failure_text.h"
#include "jobs/history_record.h"
#include "jobs/r3_import.h"
#include "sgml/import_run.h"

namespace corvane::jobs {
namespace {

std::string NothingStored(const std::string& cause) {
  return "症例データはDBに取り込まれていません。\n" + cause;
}

void ReportNoKey(const ImportRequest& request, const CaseKey& key, Notifier& notifier) {
  notifier.Failure("基本、ID Version の入手に失敗致しました。\r\nProgramを終了致します。");
  std::string missing;
  if (key.id.empty()) missing = "safetyreportid";
  // Names one field or both: with both empty it reads "safetyreportid と safetyreportversion".
  if (key.version.empty())
    missing += missing.empty() ? "safetyreportversion" : " と safetyreportversion";
  std::string how = "（開始タグと終了タグを同じ行に書いた値が必要です）";
  // With the id present, the hint points to giving the version on the command line instead of to
  // the tag layout.
  if (!key.id.empty()) {
    how =
        "（メッセージに safetyreportversion がないときは、corvane-cli import FILE --version V "
        "で版数を指定できます）";
  }
  notifier.Failure(NothingStored(request.icsr_file + ": " + missing + " の値がありません" + how));
}

std::string KeyText(const CaseKey& key) {
  return "safetyreportid " + key.id + " / safetyreportversion " + key.version;
}

void ReportRefusal(sgml::ImportOutcome outcome, const ImportRequest& request,
                   const sgml::ImportProgress& state, Notifier& notifier) {
  const std::string nothing = "取り込みを中止しました（何も書き込んでいません）。";
  switch (outcome) {
    case sgml::ImportOutcome::kNoKey:
      ReportNoKey(request, state.key, notifier);
      break;
    case sgml::ImportOutcome::kAlreadyStored:
      notifier.Failure(KeyText(state.key) + " の症例は既にDBに取り込まれています。" + nothing);
      break;
    case sgml::ImportOutcome::kRepeatedKey:
      notifier.Failure(KeyText(state.key) + " の症例がメッセージに2回以上あります。" + nothing);
      break;
    case sgml::ImportOutcome::kOtherVersion:
      notifier.Failure("safetyreportid " + state.key.id + " の safetyreportversion " +
                       state.key.version + " が指定された版数 " + request.version +
                       " と異なります。" + nothing);
      break;
    case sgml::ImportOutcome::kBatchWithJItems:
      notifier.Failure("J項目ファイルは1症例のメッセージにだけ指定できます（このメッセージは " +
                       std::to_string(state.keys.size()) + " 症例）。" + nothing);
      break;
    // kStored is not a refusal; it is listed so the switch covers every outcome.
    case sgml::ImportOutcome::kStored:
      break;
  }
}

// A message of several reports names every case it stored.
std::string Stored(const std::vector<CaseKey>& keys) {
  std::string text = "症例データは、DBに取り込まれました。";
  // A single case, or none, gives the plain sentence with no key list.
  if (keys.size() < 2) return text;
  for (const auto& key : keys) text += "\r\n" + key.id + " / " + key.version;
  return text;
}

// R3 has no version of its own, so the message always says which one each case got.
std::string StoredR3(const std::vector<CaseKey>& keys, const std::string& given) {
  std::string text = "E2B(R3) の症例データは、DBに取り込まれました。";
  // An empty given version means each case took the next free version.
  text += given.empty() ? "（版数: 空いている次の版数）" : "（版数: 指定された版数）";
  for (const auto& key : keys) text += "\r\n" + KeyText(key);
  return text;
}

// The failing element is named only when the run stopped at one: a full disk or a failed
// commit is no fault of the element in hand.
bool AtElement(const Error& error, const sgml::ImportProgress& progress) {
  // All three must hold: the run was inside a pass, the spot was recorded, and the error is not a
  // file error.
  return progress.in_pass && progress.spot_known && error.kind() != ErrorKind::kFile;
}

void ReportError(const Error& error, const sgml::ImportProgress& progress, Notifier& notifier) {
  // A missing file name is worded alone, without an error number or cause.
  if (error.cause() == Cause::kNotSet) {
    notifier.Failure("目的とするファイルが設定されていません！");
    return;
  }
  notifier.Failure(ErrorNumberLine(error));
  if (AtElement(error, progress)) {
    notifier.Failure(progress.spot.group + ":" + progress.spot.element);
  }
  notifier.Failure(NothingStored(CauseText(error)));
}

sgml::ImportInput RunInput(const Environment& environment, const ImportRequest& request,
                           const ProgressSink& progress) {
  // pass_done stays empty unless a progress sink was given.
  sgml::ImportInput input{.data_source = environment.data_source,
                          .lock_wait_ms = environment.lock_wait_ms,
                          .icsr_file = request.icsr_file,
                          .jitem_file = request.jitem_file,
                          .version = request.version,
                          .log_path = ImportLogPath(environment),
                          .key_found = request.key_found,
                          .pass_done = {}};
  if (progress) {
    // The callback captures progress by reference, so it is valid only during this Import call.
    input.pass_done = [&progress](int done, int total, const std::string& group) {
      progress({"取込中: " + group, done, total});
    };
  }
  return input;
}

}  // namespace

ImportResult Import(const Environment& environment, const ImportRequest& request,
                    Notifier& notifier, const ProgressSink& progress) {
  sgml::ImportProgress state;
  ImportResult result;
  try {
    // Thrown rather than returned, so the catch reaches ReportError's not-set wording.
    if (request.icsr_file.empty()) {
      throw FileError(error_code::kPathAccess, "ファイル名が指定されていません", "",
                      Cause::kNotSet);
    }
    // The format is chosen from the file itself, and the R3 and SGML runs fill the same state.
    const bool r3 = IsR3File(request.icsr_file);
    const auto input = RunInput(environment, request, progress);
    const auto outcome = r3 ? RunR3Import(input, state) : sgml::RunImport(input, state);
    if (outcome == sgml::ImportOutcome::kStored) {
      notifier.Message(r3 ? StoredR3(state.keys, request.version) : Stored(state.keys));
      result.stored = true;
      result.cases = state.keys;
    } else {
      ReportRefusal(outcome, request, state, notifier);
      // A refusal that came before the key was read has no key to record, so nothing is written.
      if (state.key_known) {
        RecordUnchanged(environment, {.job = "import",
                                      .id = state.key.id,
                                      .version = state.key.version,
                                      .outcome = db::outcome::kRefused,
                                      .detail = "refused before anything was written"});
      }
    }
  } catch (const std::exception& failure) {
    const auto error = AsError(failure);
    // Another officer stored the same case at the same moment: the unique key refused it.
    if (error.code() == error_code::kDuplicateKey && state.key_known) {
      ReportRefusal(sgml::ImportOutcome::kAlreadyStored, request, state, notifier);
    } else {
      ReportError(error, state, notifier);
    }
    // Recorded even when the key is unknown, with empty id and version.
    RecordUnchanged(environment, {.job = "import",
                                  .id = state.key.id,
                                  .version = state.key.version,
                                  .outcome = OutcomeOf(error),
                                  .detail = CauseText(error)});
  }
  // Given back on refusal and on failure too, whenever the run read the key.
  if (state.key_known) result.key = state.key;
  return result;
}

}  // namespace corvane::jobs

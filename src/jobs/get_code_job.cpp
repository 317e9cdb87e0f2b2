/*
 * Fills dictionary names into the coded fields of a stored case. FillInOneTransaction opens the
 * case database and checks the key. It prepares each dictionary with only the codes the case uses,
 * fills the case through a lookup over those dictionaries, and appends history, all in one
 * transaction. GetCode words the outcome: the done message with any missing codes, or the failure
 * wording plus an unchanged record written separately.
 */
#include "jobs/get_code_job.h"

#include "codes/code_filling.h"
#include "codes/dictionary.h"
#include "db/case_tables.h"
#include "db/database.h"
#include "jobs/failure_text.h"
#include "jobs/history_record.h"
#include "db/upgrade_database.h"

namespace corvane::jobs {
namespace {

constexpr const char* kDoneMessage = "外部コード情報を取得いたしました。";
constexpr const char* kFailedMessage =
    "外部コード情報を取得できませんでした。値は変更されていません。";
// Enough codes to look them up by hand; the count tells the rest.
constexpr size_t kNamedMissing = 5;

codes::CodeFilling FillInOneTransaction(const Environment& environment,
                                        const GetCodeRequest& request) {
  db::Database db = db::OpenCaseDatabase(environment.data_source, environment.lock_wait_ms);
  db::Transaction transaction(db);
  // The key is checked inside the transaction, so nothing is prepared or written for a key that is
  // not stored.
  if (!db::IsCaseStored(db, request.key)) throw CaseNotStored(request.key);
  codes::DictionaryFolder dictionaries(request.code_dir);
  const codes::CaseCodeRequest case_codes{request.key.id, request.key.version, request.pattern};
  // Each dictionary is read once for the case's codes only: an index of a whole dictionary
  // takes twice its size in memory.
  for (const auto& wanted : codes::CodesToLookUp(db, case_codes)) {
    dictionaries.Prepare(wanted.file_name, wanted.layout, wanted.codes);
  }
  // The lookup captures the dictionaries by reference and is used only within this function, while
  // they are alive.
  const codes::CodeLookup lookup =
      [&dictionaries](std::string_view file_name, codes::DictionaryLayout layout,
                      std::string_view code) { return dictionaries.Name(file_name, layout, code); };
  auto filling = codes::FillCaseCodes(db, case_codes, lookup);
  db::AppendHistory(db, {.job = "getcode",
                         .id = request.key.id,
                         .version = request.key.version,
                         .row_count = filling.changed,
                         .outcome = db::outcome::kOk,
                         .detail = std::to_string(filling.missing.size()) + " codes not found"});
  transaction.Commit();
  return filling;
}

std::string DoneMessage(const std::vector<std::string>& missing) {
  if (missing.empty()) return kDoneMessage;
  std::string named;
  // With seven missing codes A to G, the text names A、B、C、D、E、…, and the count says 7.
  for (size_t i = 0; i < missing.size() && i < kNamedMissing; ++i) {
    named += (i == 0 ? "" : "、") + missing[i];
  }
  if (missing.size() > kNamedMissing) named += "、…";
  return std::string(kDoneMessage) + "\r\n辞書にないコードが " + std::to_string(missing.size()) +
         " 件あり、そのまま残しました（" + named + "）。";
}

}  // namespace

GetCodeResult GetCode(const Environment& environment, const GetCodeRequest& request,
                      Notifier& notifier) {
  GetCodeResult result;
  try {
    auto filling = FillInOneTransaction(environment, request);
    // filled takes filling.changed, the same count the history row recorded.
    result = {true, filling.changed, std::move(filling.missing)};
  } catch (const std::exception& failure) {
    const auto error = AsError(failure);
    notifier.Failure(std::string(kFailedMessage) + "\n" + CauseText(error));
    RecordUnchanged(environment, {.job = "getcode",
                                  .id = request.key.id,
                                  .version = request.key.version,
                                  .outcome = OutcomeOf(error),
                                  .detail = CauseText(error)});
    // done stays false here, with no missing codes.
    return result;
  }
  notifier.Message(DoneMessage(result.missing));
  return result;
}

}  // namespace corvane::jobs

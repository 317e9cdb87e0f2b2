/*
 * Fills the dictionary names for one case in a single database transaction, with one
 * DictionaryFolder reading each dictionary at most once for the whole job. An Error or
 * std::exception is reported through the Notifier after the failure message and makes GetCode
 * return false; only a completed commit reports the done message.
 */
#include "codes/get_code.h"

#include "codes/code_filling.h"
#include "codes/dictionary.h"
#include "core/error.h"
#include "db/database.h"

namespace corvane::codes {
namespace {

constexpr const char* kDoneMessage = "外部コード情報を取得いたしました。";
constexpr const char* kFailedMessage =
    "外部コード情報を取得できませんでした。値は変更されていません。";

void FillInOneTransaction(const Session& session) {
  db::Database db(session.DataSource);
  db::Transaction transaction(db);
  DictionaryFolder dictionaries(session.CodeDir);
  const CodeLookup lookup = [&dictionaries](std::string_view file_name, DictionaryLayout layout,
                                            std::string_view code) {
    return dictionaries.Name(file_name, layout, code);
  };
  FillCaseCodes(db, {session.ID, session.Version, session.OutputPattern}, lookup);
  // The commit comes last, so a throw from FillCaseCodes or from a lookup never reaches it.
  transaction.Commit();
}

}  // namespace

bool GetCode(const Session& session, Notifier& notifier) {
  try {
    FillInOneTransaction(session);
  } catch (const Error& e) {
    notifier.Failure(std::string(kFailedMessage) + "\n" + e.Describe());
    return false;
  } catch (const std::exception& e) {
    notifier.Failure(std::string(kFailedMessage) + "\n" + e.what());
    return false;
  }
  notifier.Message(kDoneMessage);
  return true;
}

}  // namespace corvane::codes

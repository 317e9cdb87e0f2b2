/*
 * Names and writes the R3 file of one stored case. WriteR3Case loads the case, builds and checks
 * the message, and names the file from one creation time and the sender in the header. The name is
 * checked against the inputs before a SaveSet writes it.
 */
#include "jobs/r3_export.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <filesystem>

#include "core/error.h"
#include "core/save_file.h"
#include "db/case_tables.h"
#include "db/database.h"
#include "jobs/failure_text.h"
#include "r3/case_store.h"
#include "r3/converter.h"
#include "db/upgrade_database.h"

namespace corvane::jobs {
namespace {

bool IsAsciiAlnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The regulator takes half-width letters and digits only in the name's parts.
std::string AlnumOnly(const std::string& text) {
  // Each byte is tested on its own, so a multi-byte character is dropped whole: "AB-12 株" gives
  // "AB12".
  std::string out;
  for (char c : text) {
    if (IsAsciiAlnum(c)) out += c;
  }
  return out;
}

std::string Company(const R3Naming& naming, const std::string& sender) {
  // With no setting, the sender identifier stripped to letters and digits is used: "A.B-1" gives
  // "AB1". A sender with nothing left is refused.
  if (naming.company.empty()) {
    const std::string from_sender = AlnumOnly(sender);
    if (!from_sender.empty()) return from_sender;
    throw DataError(error_code::kBadArgument,
                    "R3 ファイル名の企業略名がありません（設定 [R3COMPANY] も症例の送信者識別子も"
                    "空です）");
  }
  if (AlnumOnly(naming.company) != naming.company) {
    throw DataError(error_code::kBadArgument,
                    "設定 [R3COMPANY] は半角英数字でなければなりません: \"" + naming.company + "\"");
  }
  return naming.company;
}

std::string Now() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  return fmt::format("{:%Y%m%d%H%M%S}", fmt::localtime(now));
}

void RefuseInput(const std::string& output, const std::vector<std::string>& inputs) {
  for (const auto& input : inputs) {
    std::error_code ec;
    // Empty inputs are passed over. A comparison that fails only sets ec and returns false, so
    // only an existing output that is the same file as an input stops the export.
    if (input.empty() || !std::filesystem::equivalent(output, input, ec)) continue;
    throw FileError(error_code::kPathAccess,
                    "出力ファイルが取り込み元のファイルと同じため、上書きしません"
                    "（作業フォルダを変えてください）",
                    output);
  }
}

}  // namespace

std::string R3FileName(const R3Naming& naming, const CaseKey& key, const std::string& sender,
                       const std::string& creation_time) {
  // Any value but TIME takes the CASE form: id "JP-0012" with version "3" gives "JP00123".
  // creation_time needs eight characters or more, or substr throws.
  const std::string unique =
      naming.unique == "TIME" ? creation_time.substr(8, 6) : AlnumOnly(key.id) + AlnumOnly(key.version);
  return "I-" + Company(naming, sender) + "-" + creation_time.substr(0, 8) + "-" + unique +
         ".xml";
}

R3File WriteR3Case(const Environment& environment, const CaseKey& key, const std::string& work_dir,
                   const R3Naming& naming, const std::vector<std::string>& inputs) {
  core::RequireWorkFolder(work_dir);
  db::Database db = db::OpenCaseDatabase(environment.data_source, environment.lock_wait_ms);
  if (!db::IsCaseStored(db, key)) throw CaseNotStored(key);
  const r3::R2Case r2 = r3::LoadCase(db, key.id, key.version);
  const auto kept = r3::LoadKept(db, key.id, key.version);

  // One time serves both the header and the file name, so the two agree.
  const std::string created = Now();
  // WriteR3 checks the message and throws before anything reaches the disk.
  r3::R3Header header;
  header.creation_time = created;
  const auto message = r3::WriteR3(r2, kept, header);
  const std::string name = R3FileName(
      naming, key, r2.First("ichicsrmessageheader").Get("messagesenderidentifier"), created);
  const std::string path = (std::filesystem::path(work_dir) / name).string();
  // The full path is compared before anything is written.
  RefuseInput(path, inputs);

  core::SaveSet set(work_dir, environment.lock_wait_ms);
  set.Add(name, core::Encoding::kUtf8).writer().Write(message.bytes);
  set.Commit();
  return {path, message.not_carried};
}

}  // namespace corvane::jobs

/*
 * Builds each log entry by joining its pieces in one reused buffer and writing it as a single line
 * through a save file in code page 932, in the order the import calls the entry methods. Close
 * commits the file once. KeepAfterFailure commits what was written while swallowing any error.
 */
#include "sgml/import_log.h"

#include "sgml/element_text.h"

namespace corvane::sgml {
namespace {

constexpr std::string_view kWideColon = " ： ";  // blank, full-width colon, blank
constexpr std::string_view kCircle = " ● ";

}  // namespace

ImportLog::ImportLog(const std::string& path) : file_(path, core::Encoding::kCp932) {}

void ImportLog::Close() {
  if (closed_) return;
  // The flag is set before Commit, so if Commit throws, a later Close or KeepAfterFailure does not
  // commit again.
  closed_ = true;
  file_.Commit();
}

void ImportLog::KeepAfterFailure() noexcept {
  try {
    Close();
  } catch (...) {
    // The run's own failure is the one to report; the old log stays.
  }
}

void ImportLog::Write(std::initializer_list<std::string_view> parts) {
  // The buffer is cleared but keeps its capacity across entries, so most writes need no new
  // allocation.
  entry_.clear();
  for (const auto part : parts) entry_ += part;
  file_.writer().WriteLine(entry_);
}

void ImportLog::CaseKey(std::string_view id, std::string_view version) {
  Write({"ICSR DTD"});
  Write({"safetyreportid", kWideColon, id});
  Write({"safetyreportversion", kWideColon, version});
}

void ImportLog::EmptyElement(std::string_view name) {
  Write({"未入力タグが確認されました。： <", name, ">"});
}

void ImportLog::SecondLevelUnread(std::string_view group, std::string_view name,
                                  std::string_view text) {
  Write({group, kCircle, name, kWideColon, text});
}

void ImportLog::EmptyGroup(std::string_view group) {
  Write({"未入力階層タグが確認されました。： <", group, ">"});
}

void ImportLog::IcsrUnread(std::string_view group, std::string_view text) {
  // Unlike the other entries, a plain colon without blanks separates group and text here.
  Write({group, ":", text});
}

void ImportLog::IcsrResidue(std::string_view text) { Write({"ICHICSR", kWideColon, text}); }

void ImportLog::JItemUnread(std::string_view group, std::string_view text) {
  Write({group, kWideColon, text});
}

void DropEmptyJItemPairs(std::string& text) {
  // Only the first occurrence of each pair is removed; a second empty pair in the same text stays
  // and is logged.
  RemoveFirst(text, "<mhlwadmicsrinfoobtndatesource></mhlwadmicsrinfoobtndatesource>");
  RemoveFirst(text, "<mhlwadmicsrcasenum></mhlwadmicsrcasenum>");
}

void ImportLog::R3Kept(std::string_view item, std::string_view location) {
  Write({"E2B(R3)のみの項目（保存しました）", kWideColon, item, kCircle, location});
}

void ImportLog::JItemResidueLine(std::string_view line) { Write({"MHLW", kWideColon, line}); }

}  // namespace corvane::sgml

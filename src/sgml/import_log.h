#pragma once

#include <string>
#include <string_view>

#include "core/save_file.h"

namespace corvane::sgml {

// The import log "ICSR_log.txt": one entry per line in the program's code page, replaced whole
// by every run (see docs/import.md). Users and the log viewer read these texts, so their
// separators are fixed.
class ImportLog {
 public:
  explicit ImportLog(const std::string& path);

  // "ICSR DTD", then the case key, once the pre-scan has found it.
  void CaseKey(std::string_view id, std::string_view version);
  // A second-level element without any value.
  void EmptyElement(std::string_view name);
  // What a second-level element left unread.
  void SecondLevelUnread(std::string_view group, std::string_view name, std::string_view text);
  // A first-level element that stored no row.
  void EmptyGroup(std::string_view group);
  // What the last element of an ICSR group left unread.
  void IcsrUnread(std::string_view group, std::string_view text);
  // What no ICSR group took.
  void IcsrResidue(std::string_view text);
  // What the last element of a J-item group left unread.
  void JItemUnread(std::string_view group, std::string_view text);
  // One line that no J-item group took.
  void JItemResidueLine(std::string_view line);

  // An E2B(R3) item with no R2 column, kept for the case: its item and where it stood.
  void R3Kept(std::string_view item, std::string_view location);

  // Puts the log in place, reporting a failed write.
  void Close();
  // After a failed run: puts in place what was written so far, if it can.
  void KeepAfterFailure() noexcept;

 private:
  void Write(std::initializer_list<std::string_view> parts);
  core::SaveFile file_;
  bool closed_ = false;
  std::string entry_;
};

// Senders write the two J-item groups without content as an empty pair; such a pair carries
// nothing worth logging, so one of each is dropped from the J-item leftovers before they are
// logged.
void DropEmptyJItemPairs(std::string& text);

}  // namespace corvane::sgml

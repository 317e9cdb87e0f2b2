#pragma once

#include <functional>
#include <string>

#include "sgml/case_writer.h"

namespace corvane::sgml {

enum class ImportOutcome {
  kStored,         // the case is stored whole
  kNoKey,          // the message names no safety report id or version; nothing stored
  kAlreadyStored,  // the case key is stored already; nothing stored
};

// What one run reads and where it writes.
struct ImportInput {
  std::string data_source;  // the case database
  int lock_wait_ms = 5000;  // how long to wait for another job's database lock
  std::string icsr_file;    // the message
  std::string jitem_file;   // the J-item file; empty means none
  std::string work_dir;     // a folder of this run alone, for the staging files
  std::string log_path;     // the import log, replaced whole (also after a failure)
  // Told the case key as soon as the pre-scan has found it.
  std::function<void(const CaseKey&)> key_found;
  // Told after each group pass: the passes done, of how many, and the group's name.
  std::function<void(int done, int total, const std::string& group)> pass_done;
};

// What the run found out so far; the job reads it also when the run throws.
struct ImportProgress {
  CaseKey key;              // what the pre-scan found
  bool key_known = false;   // both parts found
  bool in_pass = false;     // the failure, if any, happened inside a group pass
  bool spot_known = false;  // the definitions are loaded, so `spot` means something
  FailingSpot spot;
};

// The import run: pre-scan for the case key, one pass per ICSR group over the staging files,
// then the J-item phase, all rows in one transaction. Throws corvane::Error on a failure; the
// transaction is then rolled back and every file closed, while the log keeps what was written.
ImportOutcome RunImport(const ImportInput& input, ImportProgress& progress);

}  // namespace corvane::sgml

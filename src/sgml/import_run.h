#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sgml/case_writer.h"

namespace corvane::sgml {

enum class ImportOutcome {
  kStored,           // every case of the message is stored whole
  kNoKey,            // a report names no safety report id or version; nothing stored
  kAlreadyStored,    // a case key is stored already; nothing stored
  kRepeatedKey,      // two reports of the message have the same key; nothing stored
  kOtherVersion,     // the version given differs from the message's own; nothing stored
  kBatchWithJItems,  // a J-item file belongs to one case, the message holds several
};

// What one run reads and where it writes.
struct ImportInput {
  std::string data_source;  // the case database
  int lock_wait_ms = 5000;  // how long to wait for another job's database lock
  std::string icsr_file;    // the message
  std::string jitem_file;   // the J-item file; empty means none
  std::string version;      // for reports without safetyreportversion; empty: none given
  std::string log_path;     // the import log, replaced whole (also after a failure)
  // Told the first case key as soon as the message has been read.
  std::function<void(const CaseKey&)> key_found;
  // Told after each group pass: the passes done, of how many, and the group's name.
  std::function<void(int done, int total, const std::string& group)> pass_done;
};

// What the run found out so far; the job reads it also when the run throws.
struct ImportProgress {
  CaseKey key;                // the first case's key, or the key that stopped the run
  std::vector<CaseKey> keys;  // every case of the message, in message order
  bool key_known = false;     // both parts found
  bool in_pass = false;       // the failure, if any, happened inside a group pass
  bool spot_known = false;    // the definitions are loaded, so `spot` means something
  FailingSpot spot;
};

// The import run: the message read into lines, one case per safetyreport, each with a pre-scan
// for its key and one pass per ICSR group over its lines, then the J-item phase, all rows of all
// cases in one transaction. Throws corvane::Error on a failure; the transaction is then rolled
// back and every file closed, while the log keeps what was written.
ImportOutcome RunImport(const ImportInput& input, ImportProgress& progress);

}  // namespace corvane::sgml

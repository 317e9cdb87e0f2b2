#pragma once

#include <string>

#include "core/session.h"
#include "sgml/case_writer.h"

namespace corvane::sgml {

enum class ImportOutcome {
  kStored,         // the case is stored whole
  kNoKey,          // the message names no safety report id or version; nothing stored
  kAlreadyStored,  // the case key is stored already; nothing stored
};

// What the run found out so far; the job reads it also when the run throws.
struct ImportProgress {
  CaseKey key;              // what the pre-scan found
  bool key_known = false;   // both parts found; the session holds them
  bool spot_known = false;  // the definitions are loaded, so `spot` means something
  FailingSpot spot;
};

// The import run: pre-scan for the case key, one pass per ICSR group over the staging files,
// then the J-item phase, all rows in one transaction. Throws corvane::Error on a failure; the
// transaction is then rolled back and every file closed, while the log keeps what was written.
ImportOutcome RunImport(Session& session, ImportProgress& progress);

}  // namespace corvane::sgml

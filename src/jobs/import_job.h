#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/notifier.h"
#include "jobs/job.h"

namespace corvane::jobs {

struct ImportRequest {
  std::string icsr_file;   // the ICSR message
  std::string jitem_file;  // its J-item file; empty means none
  std::string version;     // for reports without safetyreportversion; empty: none given
  // Told the case key as soon as the message names it, also when the run fails later.
  std::function<void(const CaseKey&)> key_found;
};

struct ImportResult {
  bool stored = false;          // every case of the message was stored whole
  std::optional<CaseKey> key;   // the (first) key the message names, once found
  std::vector<CaseKey> cases;   // every case stored, in message order
};

// Imports one message (and its J-item file), each safetyreport as a case of its own, all or
// nothing; the import log in the program folder is replaced whole.
// Completion and failures go to the notifier in the words users know.
ImportResult Import(const Environment& environment, const ImportRequest& request,
                    Notifier& notifier, const ProgressSink& progress = {});

}  // namespace corvane::jobs

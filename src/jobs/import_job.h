#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/notifier.h"
#include "jobs/job.h"

namespace corvane::jobs {

struct ImportRequest {
  std::string icsr_file;   // the ICSR message
  std::string jitem_file;  // its J-item file; empty means none
  // Told the case key as soon as the message names it, also when the run fails later.
  std::function<void(const CaseKey&)> key_found;
};

struct ImportResult {
  bool stored = false;          // the case was stored whole
  std::optional<CaseKey> key;   // the key the message names, once found
};

// Imports one message (and its J-item file) as one case, all or nothing, with its work files
// in a folder of this run alone; the import log in the program folder is replaced whole.
// Completion and failures go to the notifier in the words users know.
ImportResult Import(const Environment& environment, const ImportRequest& request,
                    Notifier& notifier, const ProgressSink& progress = {});

}  // namespace corvane::jobs

#pragma once

#include <string>
#include <vector>

#include "core/notifier.h"
#include "jobs/job.h"
#include "jobs/r3_export.h"

namespace corvane::jobs {

struct ExportRequest {
  CaseKey key;
  std::string work_dir;
  // Files the user works from (the chosen message and J-item file): never written over.
  std::vector<std::string> input_files;
  // One E2B(R3) message instead of the two SGML files, named as `r3_naming` says.
  bool r3 = false;
  R3Naming r3_naming;
};

struct ExportResult {
  bool written = false;
  std::string icsr_file;  // the "I-" file, once written
  std::string jitem_file;                // empty for an R3 export
  std::vector<std::string> not_carried;  // R3 export: stored values R3 has no place for
};

// Writes a stored case as its "I-" and "J-" files into the work folder, both or neither, or as
// one R3 message when asked. A key
// that is not stored, a missing work folder or an output name that is an input file is refused
// before anything is written.
ExportResult Export(const Environment& environment, const ExportRequest& request,
                    Notifier& notifier);

}  // namespace corvane::jobs

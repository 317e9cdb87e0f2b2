#pragma once

#include <string>
#include <vector>

#include "core/notifier.h"
#include "jobs/job.h"

namespace corvane::jobs {

struct ExportRequest {
  CaseKey key;
  std::string work_dir;
  // Files the user works from (the chosen message and J-item file): never written over.
  std::vector<std::string> input_files;
};

struct ExportResult {
  bool written = false;
  std::string icsr_file;  // the "I-" file, once written
  std::string jitem_file;
};

// Writes a stored case as its "I-" and "J-" files into the work folder, both or neither. A key
// that is not stored, a missing work folder or an output name that is an input file is refused
// before anything is written.
ExportResult Export(const Environment& environment, const ExportRequest& request,
                    Notifier& notifier);

}  // namespace corvane::jobs

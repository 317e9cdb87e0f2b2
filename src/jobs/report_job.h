#pragma once

#include <string>
#include <vector>

#include "core/notifier.h"
#include "jobs/job.h"

namespace corvane::jobs {

struct ReportRequest {
  CaseKey key;
  std::string format = "1";  // form family "1" to "6"
  std::string type = "2";    // output mode "0" to "2"
  std::string work_dir;
};

struct ReportResult {
  bool written = false;
  std::vector<std::string> pages;  // the pages written, as paths
};

// Gathers a stored case and writes the pages of its form family into the work folder, the
// whole set or none: on any failure the pages there before stay as they were.
ReportResult Report(const Environment& environment, const ReportRequest& request,
                    Notifier& notifier, const ProgressSink& progress = {});

}  // namespace corvane::jobs

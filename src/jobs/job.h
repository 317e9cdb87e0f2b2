#pragma once

#include <functional>
#include <string>

#include "core/case_key.h"
#include "core/session.h"

namespace corvane::jobs {

// What every job needs to find: the case database, the program folder (the import log, and a
// private folder per run for work files) and how long to wait for another job.
struct Environment {
  std::string data_source;
  std::string app_dir;
  int lock_wait_ms = kDefaultLockWaitMs;
};

// What a job is doing: a step in words and, where it counts, n of m.
struct Progress {
  std::string step;
  int done = 0;
  int total = 0;
};

// Told the progress of a job. Called on the thread the job runs on, which need not be the
// window's: a window marshals what it shows.
using ProgressSink = std::function<void(const Progress&)>;

// The import log in the program folder.
std::string ImportLogPath(const Environment& environment);

}  // namespace corvane::jobs

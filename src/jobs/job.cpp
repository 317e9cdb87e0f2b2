/*
 * Places the import log as ICSR_log.txt inside the environment's program folder.
 */
#include "jobs/job.h"

#include "core/paths.h"

namespace corvane::jobs {

std::string ImportLogPath(const Environment& environment) {
  return core::JoinPath(environment.app_dir, "ICSR_log.txt");
}

}  // namespace corvane::jobs

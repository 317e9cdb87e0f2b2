/*
 * Copies the session's fields into the job requests by aggregate initialisation; fields a request
 * does not name keep their defaults.
 */
#include "jobs/session_jobs.h"

namespace corvane::jobs {

Environment EnvironmentOf(const Session& session) {
  return {session.DataSource, session.AppDir, session.LockWaitMs};
}

ImportRequest ImportRequestOf(const Session& session) {
  // The version stays empty and no key_found is set.
  return {.icsr_file = session.TargetFile, .jitem_file = session.TargetFile2};
}

ExportRequest ExportRequestOf(const Session& session) {
  // Both target files go in as input files, even when empty.
  return {.key = {session.ID, session.Version},
          .work_dir = session.TargetDir,
          .input_files = {session.TargetFile, session.TargetFile2},
          .r3 = session.ExportR3,
          .r3_naming = {.company = session.R3Company, .unique = session.R3Unique}};
}

GetCodeRequest GetCodeRequestOf(const Session& session) {
  return {{session.ID, session.Version}, session.CodeDir, session.OutputPattern};
}

ReportRequest ReportRequestOf(const Session& session) {
  return {
      {session.ID, session.Version}, session.OutPutFormat, session.OutPutType, session.TargetDir};
}

}  // namespace corvane::jobs

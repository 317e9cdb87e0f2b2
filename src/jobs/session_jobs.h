#pragma once

#include "core/session.h"
#include "jobs/export_job.h"
#include "jobs/get_code_job.h"
#include "jobs/import_job.h"
#include "jobs/job.h"
#include "jobs/report_job.h"

namespace corvane::jobs {

// The requests the main window's fields make, for the window and the command line alike.
Environment EnvironmentOf(const Session& session);
ImportRequest ImportRequestOf(const Session& session);
ExportRequest ExportRequestOf(const Session& session);
GetCodeRequest GetCodeRequestOf(const Session& session);
ReportRequest ReportRequestOf(const Session& session);

}  // namespace corvane::jobs

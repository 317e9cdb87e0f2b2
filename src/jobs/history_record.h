#pragma once

#include "core/error.h"
#include "db/history.h"
#include "jobs/job.h"

namespace corvane::jobs {

// A job that changed nothing (refused or failed, its own transaction rolled back) still leaves
// a record, appended in a transaction of its own. A record that cannot be written is not what
// the officer needs to read beside the failure they are told of, so it is given up silently.
void RecordUnchanged(const Environment& environment, db::HistoryEntry entry) noexcept;

// "refused" for a case that is not stored or already stored, "failed" for everything else.
const char* OutcomeOf(const Error& error);

}  // namespace corvane::jobs

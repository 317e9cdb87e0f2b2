#pragma once

#include "core/notifier.h"
#include "core/session.h"

namespace corvane::report {

// Writes the report pages of family session.OutPutFormat for the case session.ID /
// session.Version in mode session.OutPutType into session.TargetDir. Returns false (after
// saying why) when the job failed.
bool OutPut_html(const Session& session, Notifier& notifier);

}  // namespace corvane::report

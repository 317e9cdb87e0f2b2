#pragma once

#include "core/notifier.h"
#include "core/session.h"

namespace corvane::codes {

// Fills the dictionary names into the coded fields of the case session.ID / session.Version,
// as session.OutputPattern says. Returns false (after saying why) when the job failed.
bool GetCode(const Session& session, Notifier& notifier);

}  // namespace corvane::codes

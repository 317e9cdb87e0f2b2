#pragma once

#include "core/notifier.h"
#include "core/session.h"

namespace corvane::sgml {

// Writes the case session.ID / session.Version as the "I-" and "J-" SGML files into
// session.TargetDir. Returns false (after saying why) when the export failed.
bool ICSR_Export(const Session& session, Notifier& notifier);

}  // namespace corvane::sgml

#pragma once

#include <string>

#include "core/notifier.h"
#include "core/session.h"

namespace corvane::sgml {

struct ImportResult {
  bool stored = false;  // the case was stored whole
  std::string id;       // the case key found by the pre-scan (empty when none was found)
  std::string version;
};

// Imports session.TargetFile (and session.TargetFile2 when set) into the case database. The
// case key goes into session.ID and session.Version as soon as it is known, also when a later
// step fails. Messages and failures go to the notifier.
ImportResult SafetyReportImport(Session& session, Notifier& notifier);

}  // namespace corvane::sgml

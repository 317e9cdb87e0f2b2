#pragma once

#include <string>
#include <vector>

#include "core/notifier.h"
#include "core/session.h"
#include "sgml/import_run.h"

namespace corvane::sgml {

struct ImportResult {
  bool stored = false;  // every case of the message was stored whole
  std::string id;       // the first case's key (empty when none was found)
  std::string version;
  std::vector<CaseKey> cases;  // every stored case, in message order
};

// Imports session.TargetFile (and session.TargetFile2 when set) into the case database, one case
// per safetyreport. The first case key goes into session.ID and session.Version as soon as it is
// known, also when a later step fails. Messages and failures go to the notifier.
ImportResult SafetyReportImport(Session& session, Notifier& notifier,
                                const ImportOptions& options = {});

}  // namespace corvane::sgml

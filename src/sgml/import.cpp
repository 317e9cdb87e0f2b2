#include "sgml/import.h"

namespace corvane::sgml {

// Placeholder until the import lands.
ImportResult SafetyReportImport(Session&, Notifier& notifier) {
  notifier.Failure("The import is not available in this build.");
  return {};
}

}  // namespace corvane::sgml

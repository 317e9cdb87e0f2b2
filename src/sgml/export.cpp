#include "sgml/export.h"

namespace corvane::sgml {

// Placeholder until the export lands.
bool ICSR_Export(const Session&, Notifier& notifier) {
  notifier.Failure("The export is not available in this build.");
  return false;
}

}  // namespace corvane::sgml

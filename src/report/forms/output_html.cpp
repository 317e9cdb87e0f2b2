#include "report/forms/output_html.h"

namespace corvane::report {

// Placeholder until the report job lands.
bool OutPut_html(const Session&, Notifier& notifier) {
  notifier.Failure("The report forms are not available in this build.");
  return false;
}

}  // namespace corvane::report

#include "codes/get_code.h"

namespace corvane::codes {

// Placeholder until the code filling lands.
bool GetCode(const Session&, Notifier& notifier) {
  notifier.Failure("The code filling is not available in this build.");
  return false;
}

}  // namespace corvane::codes

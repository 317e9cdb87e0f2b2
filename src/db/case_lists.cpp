#include "db/case_lists.h"

namespace corvane::db {

// Placeholders until the case lists and the reset land.
std::vector<std::string> ListCaseIds(const Session&) { return {}; }
std::vector<std::pair<std::string, std::string>> ListCaseKeys(const Session&) { return {}; }
std::vector<std::string> ListCaseVersions(const Session&, const std::string&) { return {}; }
bool ResetCases(Session&, Notifier& notifier) {
  notifier.Failure("The reset is not available in this build.");
  return false;
}

}  // namespace corvane::db

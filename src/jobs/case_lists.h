#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/notifier.h"
#include "jobs/job.h"

namespace corvane::jobs {

// The stored cases, one entry per stored report in the order stored. A database that cannot be
// read is reported through the notifier (the id list and the key list first say that the
// settings name no usable database) and gives nullopt.
std::optional<std::vector<std::string>> ListCaseIds(const Environment& environment,
                                                    Notifier& notifier);
std::optional<std::vector<std::string>> ListCaseVersions(const Environment& environment,
                                                         const std::string& id, Notifier& notifier);
std::optional<std::vector<CaseKey>> ListCaseKeys(const Environment& environment,
                                                 Notifier& notifier);

// How many cases are stored: what a reset would remove.
std::optional<int> CountCases(const Environment& environment, Notifier& notifier);

struct ResetResult {
  bool done = false;
  int removed = 0;  // cases stored before
};

// Empties every case table named by the definition tables in one transaction and says so; a
// definition naming a missing or a non-case table empties nothing. The caller clears its own
// fields (the chosen files and the case key) when done.
ResetResult Reset(const Environment& environment, Notifier& notifier);

}  // namespace corvane::jobs

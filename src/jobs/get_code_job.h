#pragma once

#include <string>
#include <vector>

#include "core/notifier.h"
#include "jobs/job.h"

namespace corvane::jobs {

struct GetCodeRequest {
  CaseKey key;
  std::string code_dir;       // folder of the dictionary files
  std::string pattern = "2";  // "1": name(code), "2": name
};

struct GetCodeResult {
  bool done = false;
  int filled = 0;                    // values that got their name
  std::vector<std::string> missing;  // codes no dictionary held; they keep their value
};

// Fills dictionary names into the coded fields of a stored case, in one transaction. A code
// the dictionary does not hold stays as it is; a dictionary without one usable line, or a key
// that is not stored, is refused and nothing changes.
GetCodeResult GetCode(const Environment& environment, const GetCodeRequest& request,
                      Notifier& notifier);

}  // namespace corvane::jobs

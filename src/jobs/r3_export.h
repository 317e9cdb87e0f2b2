#pragma once

#include <string>
#include <vector>

#include "core/case_key.h"
#include "jobs/job.h"

namespace corvane::jobs {

// How an R3 file is named: I-<company>-<report date>-<unique number>.xml.
struct R3Naming {
  std::string company;        // letters and digits; empty: the case's sender, letters and digits
  std::string unique = "CASE";  // CASE: the case id's letters and digits and the version;
                                // TIME: the export's time hhmmss
};

struct R3File {
  std::string path;
  std::vector<std::string> not_carried;  // "table/leaf" of stored values R3 has no place for
};

// The file name for a case, from the naming, the sender stored with the case and the moment
// of the export (CCYYMMDDhhmmss). Throws DataError for a company abbreviation that is not
// half-width letters and digits, or one that cannot be made from the case.
std::string R3FileName(const R3Naming& naming, const CaseKey& key, const std::string& sender,
                       const std::string& creation_time);

// Writes the stored case as one R3 message into `work_dir`, checked before anything is written.
// `inputs` are never written over.
R3File WriteR3Case(const Environment& environment, const CaseKey& key, const std::string& work_dir,
                   const R3Naming& naming, const std::vector<std::string>& inputs);

}  // namespace corvane::jobs

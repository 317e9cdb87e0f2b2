#pragma once

#include <string>

#include "sgml/import_run.h"

namespace corvane::jobs {

// Whether the file is an E2B(R3) message: its root element is an HL7 v3 batch or message.
// Only the start of a regular file is looked at; anything else is left to the R2 import, which
// refuses it in its own words.
bool IsR3File(const std::string& path);

// The import run of an R3 message: each PORR_IN049016UV message a case, stored with the R3
// items that have no R2 column, all in one transaction. The version is `input.version` when
// given, else the next free version of the id. The import log is replaced whole once the
// message has been read. Outcomes and progress as the R2 run has them.
sgml::ImportOutcome RunR3Import(const sgml::ImportInput& input, sgml::ImportProgress& progress);

}  // namespace corvane::jobs

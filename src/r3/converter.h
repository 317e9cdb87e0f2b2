#pragma once

#include <string>
#include <vector>

#include "r3/r2_case.h"

namespace corvane::r3 {

// One case of an R3 batch in R2 form, with what R3 holds that R2 has no place for.
struct R3Case {
  std::string id;          // the sender's safety report id (C.1.1)
  int message_line = 0;    // where its message starts in the file
  R2Case r2;               // safetyreportversion is left for the importer to set
  std::vector<KeptItem> kept;
};

// True when the XML text's root element is the R3 batch.
bool IsR3Batch(const std::string& bytes);

// Reads an R3 batch (root MCCI_IN200100UV01): one R3Case per PORR_IN049016UV message, in file
// order. Throws DataError naming `source` and the line for XML that is not well-formed, another
// root, a batch without messages or a message without a case identifier.
std::vector<R3Case> ReadR3Batch(const std::string& bytes, const std::string& source);

// What the R3 export is told besides the case.
struct R3Header {
  std::string batch_number;  // N.1.2; the R2 message number when empty
  std::string sender;        // N.1.3 / N.2.r.2; the R2 sender when empty
  std::string receiver;      // N.1.4 / N.2.r.3; the R2 receiver when empty
  std::string creation_time; // N.1.5 / N.2.r.4, CCYYMMDDhhmmss
};

struct R3Message {
  std::string bytes;                   // UTF-8 XML
  std::vector<std::string> not_carried;  // "table/leaf" of R2 values R3 has no place for
};

// Writes one case as an R3 batch with one message. Throws DataError when the result fails the
// checks (well-formed, required elements, code values from their lists).
R3Message WriteR3(const R2Case& r2, const std::vector<KeptItem>& kept, const R3Header& header);

}  // namespace corvane::r3

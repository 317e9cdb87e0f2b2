#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "codes/dictionary_line.h"
#include "db/database.h"

namespace corvane::codes {

// Finds the name of a code in a dictionary file (a file name of TC_OutsideCode.CODE).
using CodeLookup = std::function<std::string(std::string_view file_name, DictionaryLayout layout,
                                             std::string_view code)>;

// The case whose coded fields are filled, and how.
struct CaseCodeRequest {
  std::string id;
  std::string version;
  std::string pattern;  // "1": name(code), "2": name, other: nothing changes
};

// Fills the names into every coded field that TC_OutsideCode lists, for the rows of one case.
// Writes without a transaction of its own: the caller decides what is committed. Returns the
// number of values changed.
int FillCaseCodes(db::Database& db, const CaseCodeRequest& request, const CodeLookup& lookup);

}  // namespace corvane::codes

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codes/dictionary_line.h"
#include "db/database.h"

namespace corvane::codes {

// Finds the name of a code in a dictionary file (a file name of TC_OutsideCode.CODE); nullopt
// when the dictionary does not hold the code.
using CodeLookup = std::function<std::optional<std::string>(
    std::string_view file_name, DictionaryLayout layout, std::string_view code)>;

// The case whose coded fields are filled, and how.
struct CaseCodeRequest {
  std::string id;
  std::string version;
  std::string pattern;  // "1": name(code), "2": name, other: nothing changes
};

// What a filling did.
struct CodeFilling {
  int changed = 0;                   // values that got their name
  std::vector<std::string> missing;  // codes no dictionary held, in the order met
};

// Fills the names into every coded field that TC_OutsideCode lists, for the rows of one case.
// A code the dictionary does not hold keeps its value, so that a later run with the right
// dictionary can still fill it. Writes without a transaction of its own: the caller decides
// what is committed.
CodeFilling FillCaseCodes(db::Database& db, const CaseCodeRequest& request,
                          const CodeLookup& lookup);

// The codes of one dictionary that FillCaseCodes will look up.
struct DictionaryCodes {
  std::string file_name;
  DictionaryLayout layout;
  std::vector<std::string> codes;  // each once, in the order first met
};

// The codes FillCaseCodes will look up for the case, by dictionary in the order each is first
// needed, so that each dictionary can be read once for just those codes.
std::vector<DictionaryCodes> CodesToLookUp(db::Database& db, const CaseCodeRequest& request);

}  // namespace corvane::codes

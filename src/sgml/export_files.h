#pragma once

#include <string>

namespace corvane::sgml {

// The two files an export writes for one case, as full paths in the work folder.
struct ExportFiles {
  std::string icsr;      // "I-" file: the ICSR message
  std::string jitem;     // "J-" file: the J-item additions
  bool renamed = false;  // a character of the id or version could not stand in the name
};

// The version as it stands in a file name: a whole number with at least three digits ("1" gives
// "001", "12" gives "012"); any other text is kept as it is.
std::string FileVersion(const std::string& version);

// The file names of the case (id, version) in work_dir: prefix, the id from its fourth character
// on, "-", the file version and ".sgm", each character that cannot stand in a file name
// (/ \ : * ? " < > | and control characters) made "_". Throws DataError, before anything is
// written, for a key that gives no safe file name: an id shorter than three characters, or an id
// or version holding "..".
ExportFiles ExportFileNames(const std::string& work_dir, const std::string& id,
                            const std::string& version);

}  // namespace corvane::sgml

#pragma once

#include <string>

namespace corvane::jobs {

// The import log as text, lines ending in CR LF. Throws when it cannot be read.
std::string ReadImportLog(const std::string& path);

// Replaces the import log with `text` (CR LF line ends already in it), whole or not at all.
void SaveImportLog(const std::string& path, const std::string& text);

}  // namespace corvane::jobs

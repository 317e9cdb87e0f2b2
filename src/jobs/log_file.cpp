/*
 * Reads the import log line by line, ending each line with CR LF, and writes a new one through a
 * SaveFile committed last.
 */
#include "jobs/log_file.h"

#include "core/save_file.h"
#include "core/text_file.h"

namespace corvane::jobs {

std::string ReadImportLog(const std::string& path) {
  core::TextReader reader(path);
  std::string text, line;
  while (reader.ReadLine(line)) text += line + "\r\n";
  return text;
}

void SaveImportLog(const std::string& path, const std::string& text) {
  core::SaveFile file(path);
  file.writer().Write(text);
  file.Commit();
}

}  // namespace corvane::jobs

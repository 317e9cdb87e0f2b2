#pragma once

#include <string>

#include "core/text_file.h"

namespace corvane::sgml {

// The work files of an import, in the program folder. "target.txt" holds what the passes so far
// left of the message, "temporary.txt" what the current pass leaves; both keep the message's
// own encoding so that every pass reads exactly what the one before it wrote.
struct StagingFiles {
  explicit StagingFiles(const std::string& app_dir);

  std::string temporary;
  std::string target;
  std::string log;

  // Makes what the last pass left the input of the next one.
  void ReplaceTarget() const;
};

// Reads a message or staging file line by line, each line with the spaces at both ends
// removed.
class LineReader {
 public:
  LineReader(const std::string& path, core::Encoding encoding) : reader_(path, encoding) {}

  // The next line; false at the end of the file.
  bool Next(std::string& line);
  const std::string& path() const { return reader_.path(); }
  int line_number() const { return reader_.line_number(); }

 private:
  core::TextReader reader_;
};

}  // namespace corvane::sgml

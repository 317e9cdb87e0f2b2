#pragma once

#include <string>

#include "core/text_file.h"

namespace corvane::sgml {

// The work files of an import, in a folder of its run alone, so that two runs never read each
// other's text. "target.txt" holds what the passes so far left of the message, "temporary.txt"
// what the current pass leaves; both keep the message's own encoding so that every pass reads
// exactly what the one before it wrote.
struct StagingFiles {
  explicit StagingFiles(const std::string& work_dir);

  std::string temporary;
  std::string target;

  // Removes "temporary.txt" before a pass writes it anew. A new file is far cheaper than one
  // truncated in place, which the file system writes back at once on close.
  void ClearTemporary() const;
  // Makes what the last pass left the input of the next one.
  void ReplaceTarget() const;
};

// Reads a message or staging file line by line, each line with the spaces at both ends
// removed. A pass copies most lines unchanged, so it may take them as bytes and decode only
// what it works on: tags and spaces are ASCII, and in the encodings read here an ASCII byte
// is always a character of its own.
class LineReader {
 public:
  LineReader(const std::string& path, core::Encoding encoding) : reader_(path, encoding) {}

  // The next line as text; false at the end of the file.
  bool Next(std::string& line);
  // The next line as bytes in the file's encoding; false at the end of the file.
  bool NextBytes(std::string& bytes);
  // Bytes of the line read last as text. Throws a FileError naming file and line.
  std::string Decode(std::string_view bytes) { return reader_.Decode(bytes); }
  const std::string& path() const { return reader_.path(); }
  int line_number() const { return reader_.line_number(); }

 private:
  core::TextReader reader_;
};

}  // namespace corvane::sgml

#pragma once

#include <string>
#include <vector>

namespace corvane::sgml {

// A message as the group passes read it: lines of UTF-8 text in the layout the export writes.
// Each pass takes its group's elements out and hands the rest to the next pass.
using MessageLines = std::vector<std::string>;

// Reads a message or J-item file (docs/import.md, "Layouts"). Well-formed XML is brought to the
// line layout by a real XML parser; other SGML is read line by line, each line with the spaces
// at both ends removed and its tag names in lower case. Throws a FileError naming file and line
// for a byte that is not valid in the file's encoding.
MessageLines ReadMessageLines(const std::string& path);

// Lower-cases the names in the tags of an SGML line: SGML names are case-insensitive, and the
// definitions name elements in lower case.
void FoldTagNames(std::string& line);

// Hands the lines of one pass's input out one by one, taking them from the list.
class LineInput {
 public:
  explicit LineInput(MessageLines& lines) : lines_(lines) {}
  bool Next(std::string& line) {
    if (next_ == lines_.size()) return false;
    line = std::move(lines_[next_++]);
    return true;
  }

 private:
  MessageLines& lines_;
  size_t next_ = 0;
};

}  // namespace corvane::sgml

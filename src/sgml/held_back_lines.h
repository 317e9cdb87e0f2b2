#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/text_codec.h"
#include "core/text_file.h"

namespace corvane::sgml {

// Lines written before their place in the file is known, kept in memory already encoded as the
// file holds them, so that copying them in is a plain append (a large case holds back most of
// its message). They are kept in blocks of whole lines that are filled once and handed to the
// file one at a time, so neither side ever holds the part in one growing buffer. Encoding
// failures name `place`, the work file such lines were once kept in.
class HeldBackLines {
 public:
  explicit HeldBackLines(std::string place);

  // Starts the held-back part anew.
  void Clear() { blocks_.clear(); }
  bool empty() const { return blocks_.empty(); }
  // As TextWriter::WriteLine: the text, then CR LF.
  void WriteLine(std::string_view text);
  // Appends every held-back line to `out`, each as it was written.
  void CopyTo(core::TextWriter& out) const;

 private:
  std::string place_;
  core::Encoder encoder_;
  std::vector<std::string> blocks_;  // each ends with a line end
};

}  // namespace corvane::sgml

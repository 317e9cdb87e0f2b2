#pragma once

#include <string>
#include <string_view>

#include "core/text_codec.h"
#include "core/text_file.h"

namespace corvane::sgml {

// Lines written before their place in the file is known, kept in memory already encoded as the
// file holds them, so that copying them in is a plain append (a large case holds back most of
// its message). Encoding failures name `place`, the work file such lines were once kept in.
class HeldBackLines {
 public:
  explicit HeldBackLines(std::string place);

  // Starts the held-back part anew.
  void Clear() { bytes_.clear(); }
  bool empty() const { return bytes_.empty(); }
  // As TextWriter::WriteLine: the text, then CR LF.
  void WriteLine(std::string_view text);
  // Appends every held-back line to `out`, each as it was written.
  void CopyTo(core::TextWriter& out) const;

 private:
  std::string place_;
  core::Encoder encoder_;
  std::string bytes_;
};

}  // namespace corvane::sgml

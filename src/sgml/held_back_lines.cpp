#include "sgml/held_back_lines.h"

namespace corvane::sgml {

namespace {
constexpr std::string_view kLineEnd = "\r\n";
}  // namespace

HeldBackLines::HeldBackLines(std::string place)
    : place_(std::move(place)), encoder_(core::Encoding::kCp932) {}

void HeldBackLines::WriteLine(std::string_view text) {
  const size_t before = bytes_.size();
  try {
    encoder_.Encode(text, bytes_);
  } catch (const EncodingError& e) {
    bytes_.resize(before);
    throw EncodingError(e.what(), place_);
  }
  bytes_.append(kLineEnd);
}

// WriteBytes adds the line end that the last held-back line already has.
void HeldBackLines::CopyTo(core::TextWriter& out) const {
  if (bytes_.empty()) return;
  out.WriteBytes(std::string_view(bytes_).substr(0, bytes_.size() - kLineEnd.size()));
}

}  // namespace corvane::sgml

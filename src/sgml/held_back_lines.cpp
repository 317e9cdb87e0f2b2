#include "sgml/held_back_lines.h"

namespace corvane::sgml {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// About what a file writer takes at once, small enough to come from the heap.
constexpr size_t kBlockSize = 64 * 1024;

}  // namespace

HeldBackLines::HeldBackLines(std::string place)
    : place_(std::move(place)), encoder_(core::Encoding::kCp932) {}

void HeldBackLines::WriteLine(std::string_view text) {
  if (blocks_.empty() || blocks_.back().size() + text.size() + kLineEnd.size() > kBlockSize) {
    blocks_.emplace_back().reserve(kBlockSize);
  }
  auto& block = blocks_.back();
  const size_t before = block.size();
  try {
    encoder_.Encode(text, block);
  } catch (const EncodingError& e) {
    block.resize(before);
    if (block.empty()) blocks_.pop_back();
    throw EncodingError(e.what(), place_);
  }
  block.append(kLineEnd);
}

// WriteBytes adds the line end that each block's last line already has.
void HeldBackLines::CopyTo(core::TextWriter& out) const {
  for (const auto& block : blocks_) {
    out.WriteBytes(std::string_view(block).substr(0, block.size() - kLineEnd.size()));
  }
}

}  // namespace corvane::sgml

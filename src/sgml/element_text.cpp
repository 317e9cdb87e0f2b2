/*
 * Plain string helpers for the tag-matching import: building exact start and end tags, trimming,
 * joining continued lines with CR LF, and finding or removing an element by substring search. The
 * spans from FindElement are offsets into the given text, so they hold only until that text
 * changes.
 */
#include "sgml/element_text.h"

namespace corvane::sgml {

void TrimSpaces(std::string& line) {
  // An empty or all-space line has no such position and is cleared.
  const size_t last = line.find_last_not_of(' ');
  if (last == std::string::npos) {
    line.clear();
    return;
  }
  // Trailing spaces go first, so the leading search always finds a character; "  ab " becomes "
  // ab" and then "ab".
  line.erase(last + 1);
  line.erase(0, line.find_first_not_of(' '));
}

std::string StartTag(std::string_view name, std::string_view addition) {
  std::string tag;
  tag.reserve(name.size() + addition.size() + 2);
  tag += '<';
  tag += name;
  tag += addition;
  tag += '>';
  return tag;
}

std::string EndTag(std::string_view name) {
  std::string tag;
  tag.reserve(name.size() + 3);
  tag += "</";
  tag += name;
  tag += '>';
  return tag;
}

void ApplyContinuation(std::string& line) {
  if (!line.empty() && line.back() != '>') line += kCrLf;
}

bool EndsWithCrLf(std::string_view text) { return text.ends_with(kCrLf); }

void DropTrailingCrLf(std::string& text) {
  if (EndsWithCrLf(text)) text.resize(text.size() - kCrLf.size());
}

ElementSearch FindElement(std::string_view text, std::string_view start_tag,
                          std::string_view end_tag) {
  const size_t begin = text.find(start_tag);
  if (begin == std::string_view::npos) return {};
  const size_t value_begin = begin + start_tag.size();
  // The end tag is searched only after the start tag, so "<a>v</a>" gives begin 0, value_begin 3,
  // value_end 4 and end 8.
  const size_t value_end = text.find(end_tag, value_begin);
  if (value_end == std::string_view::npos) return {std::nullopt, true};
  return {ElementSpan{begin, value_begin, value_end, value_end + end_tag.size()}, false};
}

void RemoveFirst(std::string& text, std::string_view piece) {
  const size_t at = text.find(piece);
  if (at != std::string::npos) text.erase(at, piece.size());
}

}  // namespace corvane::sgml

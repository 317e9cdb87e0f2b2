#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane::sgml {

// The import finds elements by their exact start and end tags; it knows no SGML grammar.

inline constexpr std::string_view kCrLf = "\r\n";

// Removes ASCII spaces from both ends. Tabs and ideographic spaces are part of the text.
void TrimSpaces(std::string& line);

std::string StartTag(std::string_view name, std::string_view addition = {});
std::string EndTag(std::string_view name);

// Appends CR LF unless the line is empty or ends with ">": a value running over several lines
// keeps its line breaks while element lines join with nothing between them.
void ApplyContinuation(std::string& line);

bool EndsWithCrLf(std::string_view text);
// Removes one trailing CR LF, if there is one.
void DropTrailingCrLf(std::string& text);

// An element in a text: its first start tag and the first end tag after it.
struct ElementSpan {
  size_t begin;        // the start tag
  size_t value_begin;  // just after the start tag
  size_t value_end;    // the end tag
  size_t end;          // just after the end tag
};

// Finds the element with these tags. Empty when the start tag does not occur; nullopt in
// `span` with `missing_end` set when the start tag stands without an end tag after it.
struct ElementSearch {
  std::optional<ElementSpan> span;
  bool missing_end = false;
};
ElementSearch FindElement(std::string_view text, std::string_view start_tag,
                          std::string_view end_tag);

// Removes the first occurrence of `piece` from `text`, if there is one.
void RemoveFirst(std::string& text, std::string_view piece);

}  // namespace corvane::sgml

#include <algorithm>
#include <string_view>

#include "report/blocks/blocks.h"

namespace corvane::report {

namespace {

bool IsAngle(char c) { return c == '<' || c == '>'; }

}  // namespace

// Every stored value of a page passes here, most of them without an angle, so the search is a
// plain loop (find_first_of looks each character up in the set with a call of its own).
std::string EscapeAngles(const std::string& text) {
  const auto first = std::find_if(text.begin(), text.end(), IsAngle);
  if (first == text.end()) return text;
  std::string escaped(text.begin(), first);
  escaped.reserve(text.size() + 8);
  for (const char c : std::string_view(text).substr(first - text.begin())) {
    if (c == '<') {
      escaped += "&lt;";
    } else if (c == '>') {
      escaped += "&gt;";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

// A narrative of a large case runs to tens of thousands of characters: the text between line
// breaks is copied a run at a time.
std::string LineBreaksToHtml(const std::string& text) {
  const std::string safe = EscapeAngles(text);
  std::string html;
  html.reserve(safe.size() + safe.size() / 16);
  size_t from = 0;
  for (size_t at = safe.find("\r\n"); at != std::string::npos; at = safe.find("\r\n", from)) {
    html.append(safe, from, at - from);
    html += "<BR>";
    from = at + 2;
  }
  html.append(safe, from);
  return html;
}

}  // namespace corvane::report

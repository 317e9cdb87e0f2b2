#include "report/blocks/blocks.h"

namespace corvane::report {

std::string EscapeAngles(const std::string& text) {
  if (text.find_first_of("<>") == std::string::npos) return text;
  std::string escaped;
  escaped.reserve(text.size() + 8);
  for (const char c : text) {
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

std::string LineBreaksToHtml(const std::string& text) {
  const std::string safe = EscapeAngles(text);
  std::string html;
  html.reserve(safe.size());
  for (size_t i = 0; i < safe.size(); ++i) {
    if (safe[i] == '\r' && i + 1 < safe.size() && safe[i + 1] == '\n') {
      html += "<BR>";
      ++i;
    } else {
      html += safe[i];
    }
  }
  return html;
}

}  // namespace corvane::report

#include "sgml/report_split.h"

#include <cstddef>
#include <string_view>

namespace corvane::sgml {
namespace {

constexpr std::string_view kStart = "<safetyreport>";
constexpr std::string_view kEnd = "</safetyreport>";

struct Span {
  size_t first;  // the line of the start tag
  size_t last;   // the line of the end tag
};

bool Holds(const std::string& line, std::string_view tag) {
  return line.find(tag) != std::string::npos;
}

// The reports' line spans; empty when they are not cleanly one after another.
std::vector<Span> ReportSpans(const MessageLines& lines) {
  std::vector<Span> spans;
  bool open = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const bool start = Holds(lines[i], kStart);
    const bool end = Holds(lines[i], kEnd);
    if (start && end) return {};
    if (start) {
      if (open) return {};
      spans.push_back({i, i});
      open = true;
    } else if (end) {
      if (!open) return {};
      spans.back().last = i;
      open = false;
    }
  }
  if (open) return {};
  return spans;
}

}  // namespace

std::vector<MessageLines> SplitReports(MessageLines lines) {
  const auto spans = ReportSpans(lines);
  std::vector<MessageLines> reports;
  if (spans.size() < 2) {
    reports.push_back(std::move(lines));
    return reports;
  }
  const auto at = [&](size_t i) { return lines.begin() + static_cast<std::ptrdiff_t>(i); };
  for (size_t k = 0; k < spans.size(); ++k) {
    // Lines between two reports go with the one before them, so the log still shows them.
    const size_t end = k + 1 < spans.size() ? spans[k + 1].first : spans[k].last + 1;
    MessageLines report(lines.begin(), at(spans.front().first));
    report.insert(report.end(), at(spans[k].first), at(end));
    report.insert(report.end(), at(spans.back().last + 1), lines.end());
    reports.push_back(std::move(report));
  }
  return reports;
}

}  // namespace corvane::sgml

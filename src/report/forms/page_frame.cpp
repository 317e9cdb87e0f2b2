/*
 * Builds the shared parts of every page and writes finished pages. BeginPage writes the head, and
 * its style sheet comes from kStyleRules grouped into pieces 1 to 6. Covers and sheets get
 * different endings from EndCoverPage and EndSheetPage. WritePages hands every page to one
 * core::SaveSet and commits only after all are written.
 */
#include "report/forms/page_frame.h"

#include <algorithm>

#include "core/error.h"
#include "core/save_file.h"

namespace corvane::report {
namespace {

enum class Border { kSolid, kDotted, kNone };

// One border rule of the sheet: selector, then the top, right, bottom and left borders.
struct StyleRule {
  // Which style piece (1 to 6) the rule belongs to. StylePieceLines selects rules by this value.
  int piece;
  const char* selector;
  Border top, right, bottom, left;
  // Whether an empty line follows the rule. Only .x81 and .x85 have none.
  bool blank_after;
};

// One-letter aliases keep each rule of the table on a single short entry.
constexpr Border S = Border::kSolid;
constexpr Border D = Border::kDotted;
constexpr Border N = Border::kNone;

// Within a piece, rules are written in table order.
constexpr StyleRule kStyleRules[] = {
    {1, "td", S, S, S, S, true},    {1, ".x70", N, N, N, N, true}, {1, ".x71", S, S, N, S, true},
    {2, ".x72", N, S, N, S, true},  {2, ".x73", N, S, S, S, true}, {2, ".x74", S, S, S, S, true},
    {3, ".x75", S, N, S, S, true},  {3, ".x76", S, S, S, N, true}, {4, ".x81", S, D, D, S, false},
    {4, ".x82", S, D, D, D, true},  {4, ".x83", S, S, D, D, true}, {5, ".x84", D, D, S, S, true},
    {5, ".x85", D, D, S, D, false}, {5, ".x86", D, S, S, D, true}, {6, ".x87", D, D, D, S, true},
    {6, ".x88", D, D, D, D, true},  {6, ".x89", D, S, D, D, true},
};

// Maps each border kind to its CSS value. kNone falls out of the switch to "none".
std::string BorderValue(Border border) {
  switch (border) {
    case Border::kSolid:
      return ".5pt solid black";
    case Border::kDotted:
      return ".5pt dotted windowtext";
    case Border::kNone:
      break;
  }
  return "none";
}

// Writes five lines per rule. For example, ".x71" (S, S, N, S) gives solid top, right and left
// borders and "none" for the bottom.
void AddRule(std::vector<std::string>& lines, const StyleRule& rule) {
  lines.push_back(rule.selector);
  lines.push_back("  {border-top:" + BorderValue(rule.top) + ";");
  lines.push_back("   border-right:" + BorderValue(rule.right) + ";");
  lines.push_back("   border-bottom:" + BorderValue(rule.bottom) + ";");
  lines.push_back("   border-left:" + BorderValue(rule.left) + ";}");
  if (rule.blank_after) lines.emplace_back();
}

}  // namespace

// Only piece 1 opens the "<style>" element and the "<!--table" comment. A number matching no rule
// gives an empty list, or just those two lines for piece 1.
std::vector<std::string> StylePieceLines(int piece) {
  std::vector<std::string> lines;
  if (piece == 1) {
    lines.emplace_back("<style>");
    lines.emplace_back("<!--table");
  }
  for (const auto& rule : kStyleRules) {
    if (rule.piece == piece) AddRule(lines, rule);
  }
  return lines;
}

Page BeginPage(std::string file_name, const std::string& title_line, StylePieces pieces) {
  Page page{std::move(file_name), {}};
  page.Line("<HTML>");
  page.Line("<HEAD>");
  page.Line("<META HTTP-EQUIV='Content-type' CONTENT='text/html; charset=s-jis'>");
  page.Line(title_line);
  // Pieces are written in increasing order, whatever order the list gives. A piece listed twice is
  // written once, and numbers outside 1 to 6 are ignored.
  for (int piece = 1; piece <= 6; ++piece) {
    if (std::find(pieces.begin(), pieces.end(), piece) == pieces.end()) continue;
    for (auto& line : StylePieceLines(piece)) page.Line(std::move(line));
  }
  // Closes the comment and style element opened at the start of piece 1.
  page.Line("-->");
  page.Line("</style>");
  page.Line("</HEAD>");
  page.Line("<BODY>");
  return page;
}

std::string FooterLine(const ReportData& data) {
  return "<DIV ALIGN=RIGHT>" + data.SafetyReportId + "－" + data.ReportTimes + "</DIV>";
}

void EndCoverPage(Page& page) {
  page.Line("</BODY>");
  page.Line("</HTML>");
}

// Sheets end with this single line instead of the cover's two.
void EndSheetPage(Page& page) { page.Line("</BODY><HTML>"); }

// Every page is added to one SaveSet, so the set holds all pages before anything is committed.
void WritePages(const std::string& folder, const std::vector<Page>& pages, int wait_ms) {
  core::SaveSet set(folder, wait_ms);
  for (const auto& page : pages) {
    auto& file = set.Add(page.file_name);
    try {
      for (const auto& line : page.lines) file.writer().WriteLine(line);
    } catch (const Error& e) {
      throw e.Within("", file.path());  // the page, not the name it was written under
    }
  }
  // Commit is reached only if every page was written. A throw from any page leaves the loop before
  // it.
  set.Commit();
}

}  // namespace corvane::report

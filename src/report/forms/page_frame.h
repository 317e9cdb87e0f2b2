#pragma once

// What every report page shares: the head with its title and style sheet, the footer, the two
// endings, and the writing of finished pages as Shift_JIS (CP932) files with CR LF line ends.
// A family builds all its pages in memory first, so nothing is written for a run that fails
// while the pages are being made.

#include <initializer_list>
#include <string>
#include <vector>

#include "report/forms/report_data.h"

namespace corvane::report {

// One page: its file name in the work folder and its lines without line ends. A line may hold
// CR LF itself (section texts that span several rows); it is written as it stands.
struct Page {
  std::string file_name;
  std::vector<std::string> lines;

  void Line(std::string text) { lines.push_back(std::move(text)); }
};

// The style sheet pieces: 1 base cells, 2 parent sheet and MedDRA cells, 3 the split head of
// the trial evaluation sheet, 4 to 6 the study outline grid (heading, last row, other rows).
using StylePieces = std::initializer_list<int>;

// A page with its head written: "<HTML>" to "<BODY>", the title line and the style pieces in
// increasing order.
Page BeginPage(std::string file_name, const std::string& title_line, StylePieces pieces);

// The lines of one style piece (1 to 6), each rule followed by its empty line where the sheet
// has one.
std::vector<std::string> StylePieceLines(int piece);

// "<DIV ALIGN=RIGHT>" + report id + "－" + report times + "</DIV>": the last line before the
// ending of every page.
std::string FooterLine(const ReportData& data);

// Cover pages end with "</BODY>" and "</HTML>" on two lines; the other pages with the single
// line "</BODY><HTML>", as they always have (browsers ignore the stray tag).
void EndCoverPage(Page& page);
void EndSheetPage(Page& page);

// Writes the pages into `folder` (joined with a separator) as one set: every page is written
// whole under a temporary name first, then all replace the files of the same names together.
// On any failure every old page stays as it was and no new one is left. `wait_ms`: how long to
// wait for another job that is putting pages into the same folder.
void WritePages(const std::string& folder, const std::vector<Page>& pages, int wait_ms);

}  // namespace corvane::report

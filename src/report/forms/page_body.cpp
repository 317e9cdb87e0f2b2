/*
 * Turns body line lists into finished pages. MakePage writes the head with BeginPage and appends
 * the body. MakeCoverPage and MakeSheetPage then add the cover or sheet ending. ReplaceBodyLine
 * edits a list by the forms' 1-based line numbers before it becomes a page.
 */
#include "report/forms/page_body.h"

#include <utility>

namespace corvane::report {
namespace {

Page MakePage(std::string file_name, const std::string& title_line, StylePieces pieces,
              const BodyLines& body) {
  Page page = BeginPage(std::move(file_name), title_line, pieces);
  page.lines.insert(page.lines.end(), body.begin(), body.end());
  return page;
}

}  // namespace

void ReplaceBodyLine(BodyLines& lines, int number, std::string text) {
  // Number 1 replaces lines[0]. Number 0 or a number past the end makes at() throw
  // std::out_of_range instead of writing out of bounds.
  lines.at(static_cast<std::size_t>(number - 1)) = std::move(text);
}

Page MakeCoverPage(std::string file_name, const std::string& title_line, StylePieces pieces,
                   const BodyLines& body) {
  Page page = MakePage(std::move(file_name), title_line, pieces, body);
  EndCoverPage(page);
  return page;
}

Page MakeSheetPage(std::string file_name, const std::string& title_line, StylePieces pieces,
                   const BodyLines& body) {
  Page page = MakePage(std::move(file_name), title_line, pieces, body);
  EndSheetPage(page);
  return page;
}

}  // namespace corvane::report

#pragma once

// Page bodies as numbered lines. Several forms are another form with a few lines of their own,
// so their bodies are built as line lists, changed by line number and then made into pages.

#include <string>
#include <vector>

#include "report/forms/page_frame.h"

namespace corvane::report {

// The numbered lines of a page body: from the line after "<BODY>" to the footer.
using BodyLines = std::vector<std::string>;

// Puts `text` in place of body line `number`, counted from 1 as the forms count them.
void ReplaceBodyLine(BodyLines& lines, int number, std::string text);

// A finished page: the head, the body lines and the ending of a cover page or of a second page.
Page MakeCoverPage(std::string file_name, const std::string& title_line, StylePieces pieces,
                   const BodyLines& body);
Page MakeSheetPage(std::string file_name, const std::string& title_line, StylePieces pieces,
                   const BodyLines& body);

}  // namespace corvane::report

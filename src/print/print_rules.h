#pragma once

// What turns a report page into sheets of paper. The pages are written for the screen and stay
// as they are; these rules are applied in the engine at print time only.

#include <QPageLayout>
#include <QString>
#include <string>

namespace corvane::print {

// The case sheets (様式2-1 to 2-5 and their trial twins) are wide tables: landscape. Every other
// page is portrait.
QPageLayout::Orientation SheetOrientation(const std::string& page_file_name);

// A4 in the given orientation, with margins that office printers keep clear of.
QPageLayout SheetLayout(QPageLayout::Orientation orientation);

// A script that adds the print style sheet to the loaded page and turns the heading rows of each
// titled table into a table head, so that a table running onto further sheets repeats them.
QString PrintPreparationScript(QPageLayout::Orientation orientation);

// The font families the sheets are printed in, first choice first.
inline constexpr const char* kPrintFonts[] = {"IPAPGothic", "IPAGothic"};

}  // namespace corvane::print

#pragma once

// The PDF beside each written report page: "様式1.htm" gets "様式1.pdf" in the same folder.
// Qt-free, so that the command line and the jobs need no Qt of their own.

#include <string>
#include <vector>

namespace corvane::print {

// The PDF path of a page path: the same name with ".pdf".
std::string PdfPathOf(const std::string& page_path);

// Prints every page and writes its PDF beside it; returns the PDF paths in page order. Every
// PDF is made before the first is written, and each is written under a temporary name and
// renamed when whole: on failure none of this call's PDFs is left, and PDFs of an earlier run
// stay as they were. Throws PrintError with the cause and the page or file. Needs a running
// QGuiApplication (see PrintApplication) on this thread.
std::vector<std::string> PrintPdfsBeside(const std::vector<std::string>& page_paths);

}  // namespace corvane::print

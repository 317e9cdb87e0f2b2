#pragma once

// Running corvane-cli on a test database and reading the PDFs it writes with the poppler tools,
// as a user's scripts would.

#include <map>
#include <string>
#include <vector>

#include "forms/forms_test_support.h"

namespace corvane::test {

struct CliRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Runs the built corvane-cli with `args` on the settings file of `cases` (its database), with
// the extra environment `env` (an empty value unsets the variable).
CliRun RunCli(const CaseDatabase& cases, const std::vector<std::string>& args,
              const std::map<std::string, std::string>& env = {});

// True when pdfinfo, pdffonts and pdftotext all run; otherwise the test is skipped, or failed
// under CI (see support/require.h), and must stop.
bool RequirePdfTools();

// What the poppler tools say about one PDF.
struct PdfFacts {
  int pages = 0;
  bool a4 = false;
  bool landscape = false;
  // Font names, and whether every font is embedded.
  std::vector<std::string> fonts;
  bool all_embedded = false;
  // The text of each sheet.
  std::vector<std::string> sheet_texts;
};
PdfFacts ReadPdf(const std::string& path);

// The files of a folder by name.
std::vector<std::string> FileNames(const std::string& dir);

}  // namespace corvane::test

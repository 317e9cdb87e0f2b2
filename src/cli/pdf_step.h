#pragma once

#include <string>
#include <vector>

namespace corvane::cli {

// The PDFs beside the written pages, made by the program corvane-pdf beside this one, so that
// the command line itself needs no browser engine. Throws corvane::Error with the cause that
// corvane-pdf gives.
void PrintPdfs(const std::vector<std::string>& page_paths);

}  // namespace corvane::cli

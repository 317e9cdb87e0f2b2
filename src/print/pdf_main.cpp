// corvane-pdf PAGE...: prints report pages to PDFs beside them. A program of its own, so that
// corvane-cli loads the browser engine only when PDFs are asked for: every other command
// starts as fast as before. Failures go to stderr as one cause, with exit status 1.

#include <iostream>
#include <string>
#include <vector>

#include "print/pdf_pages.h"
#include "print/print_application.h"
#include "print/print_error.h"

int main(int argc, char** argv) {
  const std::vector<std::string> pages(argv + 1, argv + argc);
  try {
    corvane::print::PrintApplication application;
    corvane::print::PrintPdfsBeside(pages);
  } catch (const corvane::Error& failure) {
    std::cerr << failure.Describe() << std::endl;
    return 1;
  } catch (const std::exception& failure) {
    std::cerr << failure.what() << std::endl;
    return 1;
  }
  return 0;
}

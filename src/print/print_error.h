#pragma once

#include <string>

#include "core/error.h"

namespace corvane::print {

// The number shown for a PDF that could not be made (the number users of the original tool
// know for a printer error).
inline constexpr int kPrintFailed = 482;

// A PDF that could not be made: the cause, and the page or file it failed on.
class PrintError : public Error {
 public:
  PrintError(const std::string& what, std::string place)
      : Error(kPrintFailed, what, std::move(place)) {}
};

}  // namespace corvane::print

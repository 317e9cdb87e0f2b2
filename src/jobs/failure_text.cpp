/*
 * Turns any exception into the program's Error and words errors for the user; the jobs call these
 * in their catch blocks.
 */
#include "jobs/failure_text.h"

#include <new>

namespace corvane::jobs {

Error AsError(const std::exception& failure) {
  if (const auto* error = dynamic_cast<const Error*>(&failure)) return *error;
  // Out of memory gets fixed words instead of the library's what() text.
  if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) {
    return Error(error_code::kInternal, "メモリが足りません");
  }
  return Error(error_code::kInternal, failure.what());
}

std::string ErrorNumberLine(const Error& error) {
  return "ERROR" + std::to_string(error.code()) + "が発生しました。";
}

std::string CauseText(const Error& error) { return error.Describe(); }

Error CaseNotStored(const CaseKey& key) {
  return Error(ErrorKind::kData, error_code::kCaseNotStored,
               "safetyreportid " + key.id + " / safetyreportversion " + key.version +
                   " の症例はDBに取り込まれていません。何も書き出していません");
}

}  // namespace corvane::jobs

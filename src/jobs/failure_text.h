#pragma once

#include <exception>
#include <string>

#include "core/case_key.h"
#include "core/error.h"

namespace corvane::jobs {

// The one place where a failure becomes what the user reads. The libraries below the jobs
// throw corvane::Error with a kind, a number and a cause; the jobs word it here.

// Any exception as an Error: the program's own pass as they are, anything else (out of
// memory, say) becomes an internal failure with its text.
Error AsError(const std::exception& failure);

// "ERROR" & number & "が発生しました。"
std::string ErrorNumberLine(const Error& error);

// What failed and where, with its cause in words.
std::string CauseText(const Error& error);

// Thrown by a job for a case key that is not stored; worded as the case it names.
Error CaseNotStored(const CaseKey& key);

}  // namespace corvane::jobs

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "codes/dictionary_line.h"

namespace corvane::codes {

// Whether a stored value is a code worth looking up. A drug code has at most nine characters
// and begins with four digits; a MedDRA code is digits only. A value filled by an earlier run
// (a name, or a name with the code in parentheses) fails both, so a second run keeps it.
bool IsDrugCodeValue(std::string_view value);
bool IsMeddraCodeValue(std::string_view value);
bool IsCodeValue(DictionaryLayout layout, std::string_view value);

// The text that replaces a looked-up value: "1" puts the name before the value in parentheses,
// "2" the name alone; any other pattern leaves the value as it is (nullopt).
std::optional<std::string> FilledValue(std::string_view name, std::string_view value,
                                       std::string_view pattern);

}  // namespace corvane::codes

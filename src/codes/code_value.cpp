/*
 * Decides whether a stored value still looks like a code worth looking up, and builds the text
 * that replaces a looked-up value.
 */
#include "codes/code_value.h"

#include <algorithm>

namespace corvane::codes {
namespace {

bool IsDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

size_t CharacterCount(std::string_view utf8) {
  return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "12あ" is five bytes but
    // three characters.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace

bool IsDrugCodeValue(std::string_view value) {
  // A value shorter than four characters has no four leading digits, so it is never replaced.
  constexpr size_t kMaxLength = 9;
  constexpr size_t kLeadingDigits = 4;
  // The length limit counts characters while the digit check reads bytes: "1234あいう" has 7
  // characters and passes, while "1234567890" has 10 and fails.
  return CharacterCount(value) <= kMaxLength && value.size() >= kLeadingDigits &&
         IsDigits(value.substr(0, kLeadingDigits));
}

// Empty text is never a code, since IsDigits needs at least one character.
bool IsMeddraCodeValue(std::string_view value) { return IsDigits(value); }

bool IsCodeValue(DictionaryLayout layout, std::string_view value) {
  return layout == DictionaryLayout::kDrugCode ? IsDrugCodeValue(value) : IsMeddraCodeValue(value);
}

std::optional<std::string> FilledValue(std::string_view name, std::string_view value,
                                       std::string_view pattern) {
  if (pattern == "1") return std::string(name) + "(" + std::string(value) + ")";
  if (pattern == "2") return std::string(name);
  return std::nullopt;
}

}  // namespace corvane::codes

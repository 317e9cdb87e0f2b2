#pragma once

#include <optional>
#include <string_view>

namespace corvane::codes {

// The dictionary files the code filling knows; each file name is also its kind.
inline constexpr std::string_view kDrugCodeFile = "1_sl.dat";
inline constexpr std::string_view kPreferredTermFile = "pt_j.asc";
inline constexpr std::string_view kLowestLevelTermFile = "llt_j.asc";

// What a lookup yields for a code that no line of the dictionary holds.
inline constexpr std::string_view kNoSuchCode = "該当コードなし";

enum class DictionaryLayout {
  kMeddra,    // key$name$...
  kDrugCode,  // "key","…","…","…","…","name",...
};

// The layout of a dictionary named in TC_OutsideCode, or nullopt for any other name.
std::optional<DictionaryLayout> LayoutOfDictionary(std::string_view file_name);

// Key and name of one dictionary line, as Shift_JIS bytes viewing into the line.
struct DictionaryEntry {
  std::string_view key;
  std::string_view name;
};

// Splits a line of the given layout, given as its Shift_JIS bytes without the line end. "$",
// "," and the line ends are ASCII bytes that never stand inside a double-byte character, so
// lines are split without decoding them; only the fields a lookup uses are decoded. A line that
// does not fit the layout gives nullopt and is skipped by every reader, so a broken line can
// never hide or supply a name.
std::optional<DictionaryEntry> ParseDictionaryLine(DictionaryLayout layout, std::string_view line);

}  // namespace corvane::codes

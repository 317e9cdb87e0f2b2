#include "codes/dictionary_line.h"

namespace corvane::codes {
namespace {

// The first byte of a Shift_JIS double-byte character.
bool IsLeadByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The field without its first and last characters, whatever they are (normally the quotes).
// A field of fewer than two characters has nothing to drop them from. A second byte may look
// like ASCII, so characters are counted from the start of the field.
std::optional<std::string_view> WithoutEnds(std::string_view field) {
  size_t second = 0;  // where the second character starts
  size_t last = 0;    // where the last character starts
  int count = 0;
  for (size_t at = 0; at < field.size(); at += IsLeadByte(field[at]) ? 2 : 1) {
    if (++count == 2) second = at;
    last = at;
  }
  if (count < 2) return std::nullopt;
  return field.substr(second, last - second);
}

std::optional<DictionaryEntry> ParseMeddraLine(std::string_view line) {
  const auto first = line.find('$');
  if (first == std::string_view::npos) return std::nullopt;
  const auto second = line.find('$', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  return DictionaryEntry{line.substr(0, first), line.substr(first + 1, second - first - 1)};
}

// Field 1 is the key and field 6 the name; the sixth field ends at the next comma, so a line
// needs at least six commas. Fields hold no commas of their own.
std::optional<DictionaryEntry> ParseDrugCodeLine(std::string_view line) {
  constexpr int kNameField = 6;
  size_t field_begin = 0;
  std::optional<std::string_view> key;
  for (int field = 1; field <= kNameField; ++field) {
    const auto comma = line.find(',', field_begin);
    if (comma == std::string_view::npos) return std::nullopt;
    const auto text = line.substr(field_begin, comma - field_begin);
    if (field == 1) {
      key = WithoutEnds(text);
      if (!key) return std::nullopt;
    } else if (field == kNameField) {
      const auto name = WithoutEnds(text);
      if (!name) return std::nullopt;
      return DictionaryEntry{*key, *name};
    }
    field_begin = comma + 1;
  }
  return std::nullopt;
}

}  // namespace

std::optional<DictionaryLayout> LayoutOfDictionary(std::string_view file_name) {
  if (file_name == kDrugCodeFile) return DictionaryLayout::kDrugCode;
  if (file_name == kPreferredTermFile || file_name == kLowestLevelTermFile) {
    return DictionaryLayout::kMeddra;
  }
  return std::nullopt;
}

std::optional<DictionaryEntry> ParseDictionaryLine(DictionaryLayout layout, std::string_view line) {
  return layout == DictionaryLayout::kMeddra ? ParseMeddraLine(line) : ParseDrugCodeLine(line);
}

}  // namespace corvane::codes

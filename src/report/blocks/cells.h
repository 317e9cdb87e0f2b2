#pragma once

// Pieces shared by the section builders. Every stored value goes through EscapeAngles on its
// way into a cell; the markup made here is written as it stands.

#include <optional>
#include <string>
#include <string_view>

#include "db/database.h"
#include "report/blocks/code_texts.h"

namespace corvane::report::cells {

inline constexpr char kCrLf[] = "\r\n";
inline constexpr char kEmptyCell[] = "<TD>&nbsp;</TD>";

// "<TD>", the content, "</TD>"; the content is markup already made safe.
std::string Td(const std::string& content);
// A stored value, escaped for the page (an empty text for Null).
std::string Safe(const db::Value& value);

// Which output modes show a code's text instead of the stored code.
enum class Convert { kInModes1And2, kAlways };

// A stored code as the mode shows it: its text from the code table, or the code itself.
std::string CodeText(CodeTexts& codes, std::string_view element, const std::string& code,
                     std::string_view kind, int output_type, Convert convert);

// A value with its unit or format element, formatted; a value without its unit is the fixed
// error cell of the unit column, and no value is an empty cell.
std::string MeasuredCell(CodeTexts& codes, const db::Value& value, const db::Value& unit,
                         std::string_view value_column, std::string_view unit_column,
                         const std::string& style);

// A trade name with its batch number in parentheses beneath it, left aligned.
std::string TradeNameCell(const db::Value& name, const db::Value& batch);

// A parent row's occurrence number; Null (or no number) means the row has no children.
std::optional<int> OccurrenceNumber(const db::Value& value);

}  // namespace corvane::report::cells

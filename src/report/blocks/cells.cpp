/*
 * Builds single HTML table cells for report blocks from stored values, escaping each stored value
 * with EscapeAngles. A null db::Value gives an empty or marker cell instead of text. CodeText
 * decides between looking up a code's text in CodeTexts and showing the code itself.
 */
#include "report/blocks/cells.h"

#include <charconv>

#include "report/blocks/blocks.h"

namespace corvane::report::cells {

// Sized once: every cell of a large case's tables passes here.
std::string Td(const std::string& content) {
  std::string cell;
  // 9 is "<TD>" (4) plus "</TD>" (5), so the cell is built with a single allocation.
  cell.reserve(content.size() + 9);
  cell += "<TD>";
  cell += content;
  cell += "</TD>";
  return cell;
}

std::string Safe(const db::Value& value) { return value ? EscapeAngles(*value) : std::string(); }

std::string CodeText(CodeTexts& codes, std::string_view element, const std::string& code,
                     std::string_view kind, int output_type, Convert convert) {
  // Output types 1 and 2 always look the text up; for any other type only Convert::kAlways does,
  // so with output type 0 the escaped code is shown.
  const bool converted = convert == Convert::kAlways || output_type == 1 || output_type == 2;
  return converted ? codes.Lookup(element, code, kind, output_type) : EscapeAngles(code);
}

std::string MeasuredCell(CodeTexts& codes, const db::Value& value, const db::Value& unit,
                         std::string_view value_column, std::string_view unit_column,
                         const std::string& style) {
  if (!value) return kEmptyCell;
  // A value without a unit shows the unit column's name, for example "reactiondurationunit Error".
  if (!unit) return Td(std::string(unit_column) + " Error");
  return Td(codes.FormatDate(value_column, unit_column, *value, *unit, style));
}

std::string TradeNameCell(const db::Value& name, const db::Value& batch) {
  if (!name) return "<TD ALIGN=LEFT>&nbsp;</TD>";
  if (!batch) return "<TD ALIGN=LEFT>" + EscapeAngles(*name) + "</TD>";
  // A name "X" with batch "B1" gives "<TD ALIGN=LEFT>X<BR>(B1)</TD>".
  return "<TD ALIGN=LEFT>" + EscapeAngles(*name) + "<BR>(" + EscapeAngles(*batch) + ")</TD>";
}

std::optional<int> OccurrenceNumber(const db::Value& value) {
  if (!value) return std::nullopt;
  int number = 0;
  const auto* end = value->data() + value->size();
  // The whole text must be digits: "12" gives 12, while "12a" or " 3" gives nullopt.
  if (std::from_chars(value->data(), end, number).ptr != end) return std::nullopt;
  return number;
}

}  // namespace corvane::report::cells

#include "report/blocks/cells.h"

#include <charconv>

#include "report/blocks/blocks.h"

namespace corvane::report::cells {

// Sized once: every cell of a large case's tables passes here.
std::string Td(const std::string& content) {
  std::string cell;
  cell.reserve(content.size() + 9);
  cell += "<TD>";
  cell += content;
  cell += "</TD>";
  return cell;
}

std::string Safe(const db::Value& value) { return value ? EscapeAngles(*value) : std::string(); }

std::string CodeText(CodeTexts& codes, const std::string& element, const std::string& code,
                     const std::string& kind, int output_type, Convert convert) {
  const bool converted = convert == Convert::kAlways || output_type == 1 || output_type == 2;
  return converted ? codes.Lookup(element, code, kind, output_type) : EscapeAngles(code);
}

std::string MeasuredCell(CodeTexts& codes, const db::Row& row, const std::string& value_column,
                         const std::string& unit_column, const std::string& style) {
  const auto& value = row.Get(value_column);
  const auto& unit = row.Get(unit_column);
  if (!value) return kEmptyCell;
  if (!unit) return Td(unit_column + " Error");
  return Td(codes.FormatDate(value_column, unit_column, *value, *unit, style));
}

std::string TradeNameCell(const db::Row& row) {
  const auto& name = row.Get("medicinalproduct");
  const auto& batch = row.Get("drugbatchnumb");
  if (!name) return "<TD ALIGN=LEFT>&nbsp;</TD>";
  if (!batch) return "<TD ALIGN=LEFT>" + EscapeAngles(*name) + "</TD>";
  return "<TD ALIGN=LEFT>" + EscapeAngles(*name) + "<BR>(" + EscapeAngles(*batch) + ")</TD>";
}

std::optional<int> OccurrenceNumber(const db::Value& value) {
  if (!value) return std::nullopt;
  int number = 0;
  const auto* end = value->data() + value->size();
  if (std::from_chars(value->data(), end, number).ptr != end) return std::nullopt;
  return number;
}

}  // namespace corvane::report::cells

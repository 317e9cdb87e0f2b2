/*
 * Implements the ItemRules conversions, each turning one stored value into report text and
 * escaping it last. In output mode 0 the coded conversions return the stored code itself rather
 * than a looked-up name.
 */
#include "report/blocks/blocks.h"
#include "report/forms/report_data_steps.h"

namespace corvane::report::gather {

// Lookup and date results are escaped as well: for a code without a name they carry the stored
// code itself, and escaping twice changes nothing ("&" is left alone).

std::string ItemRules::Raw(const std::string& value) { return EscapeAngles(value); }

// LineBreaksToHtml escapes the value itself.
std::string ItemRules::Text(const std::string& value) { return LineBreaksToHtml(value); }

std::string ItemRules::Coded(const std::string& column, const std::string& value) const {
  if (output_type_ == 0) return Raw(value);
  return Lookup(column, value, "ICSR_CODE");
}

std::string ItemRules::Country(const std::string& column, const std::string& value) const {
  // Countries use the ISO3166 kind of the same code table that Coded searches with ICSR_CODE.
  if (output_type_ == 0) return Raw(value);
  return Lookup(column, value, "ISO3166");
}

std::string ItemRules::Lookup(const std::string& column, const std::string& value,
                              const std::string& kind) const {
  // The output mode is passed on to the code table lookup as well.
  return EscapeAngles(rows_.codes().Lookup(column, value, kind, output_type_));
}

std::string ItemRules::LookupMhlw(const std::string& element, const std::string& value,
                                  const std::string& class_name) const {
  return EscapeAngles(LookupMhlwCodeText(db(), element, value, class_name));
}

std::string ItemRules::FormatDate(const std::string& date_column, const std::string& format_column,
                                  const std::string& value, const std::string& code,
                                  const std::string& style) const {
  return EscapeAngles(rows_.codes().FormatDate(date_column, format_column, value, code, style));
}

std::string ItemRules::DateOrMarker(const db::Row& row, const std::string& date_column,
                                    const std::string& format_column,
                                    const std::string& style) const {
  // A null value gives an empty string whatever the format. A value with a null format gives the
  // format column plus " Error", so a receiptdate without receiptdateformat yields
  // "receiptdateformat Error".
  const auto& value = row.Get(date_column);
  if (!value) return {};
  const auto& code = row.Get(format_column);
  if (!code) return format_column + " Error";
  return FormatDate(date_column, format_column, *value, *code, style);
}

}  // namespace corvane::report::gather

/*
 * Turns a stored date, age or period value into display text. LookupDateForm fetches the form for
 * a date element, a format element and a code. DateValueText then picks a path: no form gives a
 * code error, a code starting with 8 puts the form after the value (code 800 through DecadeText),
 * and any other code is cut into date parts by one of the fixed layouts in long or short style.
 * The text is escaped last, so error texts that repeat the value are escaped too.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "report/blocks/blocks.h"
#include "report/blocks/code_texts.h"

namespace corvane::report {
namespace {

// The layouts cut the value by character position, so a value is split into characters
// (UTF-8 sequences), not bytes: the parts are the value's bytes between character starts.
class Parts {
 public:
  // A start is kept for the first byte even when it is a continuation byte, so only an empty value
  // has no parts; for "a日b" the starts are 0, 1 and 4.
  explicit Parts(const std::string& value) : value_(value) {
    for (size_t i = 0; i < value.size(); ++i) {
      const bool continuation = (static_cast<unsigned char>(value[i]) & 0xC0) == 0x80;
      if (!continuation || starts_.empty()) starts_.push_back(i);
    }
  }
  size_t size() const { return starts_.size(); }
  // Characters `first` to `last`, counted from 1.
  std::string operator()(size_t first, size_t last) const {
    if (first > last || first > size()) return {};
    const size_t begin = starts_[first - 1];
    // The last character runs to the end of the value: in "a日b", (2, 2) takes bytes 1 to 3, and
    // (3, 3) takes the rest.
    const size_t end = last < size() ? starts_[last] : value_.size();
    return value_.substr(begin, end - begin);
  }

 private:
  // Refers to the caller's string, so a Parts must not outlive the value it was built from.
  const std::string& value_;
  std::vector<size_t> starts_;
};

struct Layout {
  std::string_view form;
  size_t length;
  std::string_view length_error;
};

constexpr Layout kLayouts[] = {
    {"CCYY", 4, "Error "},
    {"CCYYMM", 6, "Error "},
    {"CCYYMMDD", 8, "Error "},
    {"CCYYMMDDHHMM", 12, "Error "},
    {"CCYYMMDDHHMMSS", 14, "LenthError "},
};

std::string LongForm(const Parts& p) {
  std::string text = p(1, 4) + "年";
  if (p.size() >= 6) text += p(5, 6) + "月";
  if (p.size() >= 8) text += p(7, 8) + "日";
  if (p.size() >= 12) text += p(9, 10) + "時" + p(11, 12) + "分";
  if (p.size() >= 14) text += p(13, 14) + "秒";
  return text;
}

std::string ShortForm(const Parts& p) {
  std::string text = p(3, 4);
  // "2024" gives "24/XX/XX", "202403" gives "24/03/XX", and "202403151230" gives "24/03/15 12:30".
  if (p.size() == 4) return text + "/XX/XX";
  text += "/" + p(5, 6);
  if (p.size() == 6) return text + "/XX";
  text += "/" + p(7, 8);
  if (p.size() >= 12) text += " " + p(9, 10) + ":" + p(11, 12);
  if (p.size() >= 14) text += ":" + p(13, 14);
  return text;
}

std::string DateText(const std::string& form, const std::string& value, const std::string& style) {
  for (const auto& layout : kLayouts) {
    if (layout.form != form) continue;
    const Parts parts(value);
    // The length is counted in characters; a value of the wrong length is shown after the layout's
    // error prefix instead of being cut.
    if (parts.size() != layout.length) return std::string(layout.length_error) + value;
    return style == "L" ? LongForm(parts) : ShortForm(parts);
  }
  // A form that matches no layout gives an empty text, which DateValueText still escapes and
  // returns.
  return {};
}

// A decimal number with optional blanks around it; nothing else is taken for a number.
std::optional<double> ParseNumber(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  const auto last = text.find_last_not_of(' ');
  const std::string number = text.substr(first, last - first + 1);
  // Only one leading sign and one point are accepted, so "+", "1.2.3" and "1e5" are not numbers.
  size_t i = (number[0] == '-' || number[0] == '+') ? 1 : 0;
  size_t digits = 0;
  bool point = false;
  for (; i < number.size(); ++i) {
    if (number[i] >= '0' && number[i] <= '9') {
      ++digits;
    } else if (number[i] == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0) return std::nullopt;
  return std::strtod(number.c_str(), nullptr);
}

// Decades are stored counted from 1 (1 = under ten), so the decade shown is one less.
std::string DecadeText(const std::string& value, const std::string& form) {
  if (value == "1") return "10歳未満";
  const auto number = ParseNumber(value);
  // A decade that is no number is a data anomaly: it is marked, never raised.
  if (!number) return "Error " + value;
  char digits[400];
  // Adding 0.0 turns a rounded -0 into +0: "0.6" gives round(-0.4) = -0, printed as "0" rather
  // than "-0"; "3" gives "2" followed by the form.
  std::snprintf(digits, sizeof digits, "%.0f", std::round(*number - 1) + 0.0);
  return digits + form;
}

}  // namespace

std::optional<std::string> LookupDateForm(db::Database& db, const std::string& date_element,
                                          const std::string& format_element,
                                          const std::string& code) {
  const auto& rows = db.QueryCached(
      "SELECT form FROM TC_DateFormat WHERE DTD_date = ? AND DTD_format = ? AND code = ? LIMIT 1",
      {date_element, format_element, code});
  // No row gives nullopt, which DateValueText shows as a code error; a row with a Null form gives
  // an empty form.
  if (rows.empty()) return std::nullopt;
  return rows.front()[0].value_or("");
}

std::string DateValueText(const std::optional<std::string>& form, const std::string& value,
                          const std::string& code, const std::string& style) {
  std::string text;
  if (!form) {
    text = "CodeError " + value;
  } else if (!code.empty() && code[0] == '8') {
    text = code == "800" ? DecadeText(value, *form) : value + *form;
  } else {
    text = DateText(*form, value, style);
  }
  return EscapeAngles(text);
}

std::string FormatDateValue(db::Database& db, const std::string& date_element,
                            const std::string& format_element, const std::string& value,
                            const std::string& code, const std::string& style) {
  return DateValueText(LookupDateForm(db, date_element, format_element, code), value, code, style);
}

}  // namespace corvane::report

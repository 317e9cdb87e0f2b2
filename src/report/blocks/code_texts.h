#pragma once

// The code texts and date forms one report looks up, each looked up once: the rows of a large
// case show the same few codes and date formats thousands of times, and a lookup through the
// database's statement cache costs far more than finding the text kept here.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "db/database.h"

namespace corvane::report {

class CodeTexts {
 public:
  explicit CodeTexts(db::Database& db) : db_(db) {}
  CodeTexts(const CodeTexts&) = delete;
  CodeTexts& operator=(const CodeTexts&) = delete;

  db::Database& db() const { return db_; }

  // What LookupCodeText gives.
  const std::string& Lookup(std::string_view element, std::string_view code, std::string_view kind,
                            int output_type);
  // What FormatDateValue gives.
  std::string FormatDate(std::string_view date_element, std::string_view format_element,
                         const std::string& value, const std::string& code,
                         const std::string& style);

 private:
  // The key of a lookup in key_, whose room is kept from one lookup to the next.
  const std::string& Key(std::initializer_list<std::string_view> parts);

  db::Database& db_;
  std::string key_;
  std::unordered_map<std::string, std::string> texts_;
  std::unordered_map<std::string, std::optional<std::string>> date_forms_;
};

// The two halves of FormatDateValue: the form of a date, age or period code (nullopt when the
// code has none), and the value's text in that form.
std::optional<std::string> LookupDateForm(db::Database& db, const std::string& date_element,
                                          const std::string& format_element,
                                          const std::string& code);
std::string DateValueText(const std::optional<std::string>& form, const std::string& value,
                          const std::string& code, const std::string& style);

}  // namespace corvane::report

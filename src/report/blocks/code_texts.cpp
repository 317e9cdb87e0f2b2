/*
 * Puts per-report maps in front of LookupCodeText and LookupDateForm: each call builds a key in
 * the reused buffer, answers from its map when the key is there, and otherwise queries once and
 * keeps the result, misses included.
 */
#include "report/blocks/code_texts.h"

#include "report/blocks/blocks.h"

namespace corvane::report {

// The parts are separated by a byte that no code, element or kind holds.
const std::string& CodeTexts::Key(std::initializer_list<std::string_view> parts) {
  key_.clear();
  for (const auto part : parts) {
    key_ += part;
    key_ += '\x1f';
  }
  return key_;
}

const std::string& CodeTexts::Lookup(std::string_view element, std::string_view code,
                                     std::string_view kind, int output_type) {
  // The mode is part of the key because LookupCodeText adds the error mark in every mode except 2.
  const char mode = static_cast<char>('0' + output_type);
  const auto& key = Key({kind, element, code, std::string_view(&mode, 1)});
  if (const auto found = texts_.find(key); found != texts_.end()) return found->second;
  auto text =
      LookupCodeText(db_, std::string(element), std::string(code), std::string(kind), output_type);
  // The returned reference stays valid while the map grows, since unordered_map keeps element
  // references across rehashing.
  return texts_.emplace(key, std::move(text)).first->second;
}

std::string CodeTexts::FormatDate(std::string_view date_element, std::string_view format_element,
                                  const std::string& value, const std::string& code,
                                  const std::string& style) {
  const auto& key = Key({date_element, format_element, code});
  auto found = date_forms_.find(key);
  // A missing form is kept as nullopt too, so an unknown code is queried only once.
  if (found == date_forms_.end()) {
    auto form = LookupDateForm(db_, std::string(date_element), std::string(format_element), code);
    found = date_forms_.emplace(key, std::move(form)).first;
  }
  return DateValueText(found->second, value, code, style);
}

}  // namespace corvane::report

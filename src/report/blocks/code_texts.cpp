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

const std::string& CodeTexts::Lookup(const std::string& element, const std::string& code,
                                     const std::string& kind, int output_type) {
  const char mode = static_cast<char>('0' + output_type);
  const auto& key = Key({kind, element, code, std::string_view(&mode, 1)});
  if (const auto found = texts_.find(key); found != texts_.end()) return found->second;
  return texts_.emplace(key, LookupCodeText(db_, element, code, kind, output_type)).first->second;
}

std::string CodeTexts::FormatDate(const std::string& date_element,
                                  const std::string& format_element, const std::string& value,
                                  const std::string& code, const std::string& style) {
  const auto& key = Key({date_element, format_element, code});
  auto found = date_forms_.find(key);
  if (found == date_forms_.end()) {
    found = date_forms_.emplace(key, LookupDateForm(db_, date_element, format_element, code)).first;
  }
  return DateValueText(found->second, value, code, style);
}

}  // namespace corvane::report

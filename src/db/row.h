#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace corvane::db {

// A stored value: Null (unset) is distinct from an empty text.
using Value = std::optional<std::string>;

// A value bound to a statement parameter.
using Param = std::variant<std::nullptr_t, std::string, int64_t>;
using Params = std::vector<Param>;

// Letter case aside, as SQL compares identifiers.
bool SameName(std::string_view a, std::string_view b);

// One result row; values are read as text by position or by column name (letter case
// ignored, as SQL does for identifiers).
class Row {
 public:
  Row(std::shared_ptr<const std::vector<std::string>> names, std::vector<Value> values)
      : names_(std::move(names)), values_(std::move(values)) {}

  size_t size() const { return values_.size(); }
  const std::string& name(size_t i) const { return (*names_)[i]; }
  const Value& operator[](size_t i) const { return values_[i]; }
  // Throws DataError when the row has no such column.
  const Value& Get(std::string_view column) const;
  // The value, or an empty text for Null.
  std::string Text(std::string_view column) const { return Get(column).value_or(""); }
  bool IsNull(std::string_view column) const { return !Get(column).has_value(); }
  const std::vector<std::string>& names() const { return *names_; }

 private:
  std::shared_ptr<const std::vector<std::string>> names_;
  std::vector<Value> values_;
};

}  // namespace corvane::db

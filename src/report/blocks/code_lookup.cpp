#include <array>
#include <string_view>

#include "report/blocks/blocks.h"

namespace corvane::report {
namespace {

struct KindQuery {
  std::string_view kind;
  std::string_view sql;
  bool by_element;
};

// The kinds are fixed, so every statement is a literal: nothing from the case reaches the SQL
// text, and each shape is prepared once per database.
constexpr std::array<KindQuery, 8> kKindQueries{{
    {"ICSR_CODE", "SELECT kanj FROM TC_ICSR_CODE WHERE DTD = ? AND code = ? LIMIT 1", true},
    {"form", "SELECT kanj FROM TC_form WHERE code = ? LIMIT 1", false},
    {"ISO3166", "SELECT kanj FROM TC_ISO3166 WHERE code = ? LIMIT 1", false},
    {"route", "SELECT kanj FROM TC_route WHERE code = ? LIMIT 1", false},
    {"test", "SELECT kanj FROM TC_test WHERE code = ? LIMIT 1", false},
    {"time", "SELECT kanj FROM TC_time WHERE code = ? LIMIT 1", false},
    {"unit", "SELECT kanj FROM TC_unit WHERE code = ? LIMIT 1", false},
    {"company", "SELECT kanj FROM TC_company WHERE code = ? LIMIT 1", false},
}};

const KindQuery* FindKind(const std::string& kind) {
  for (const auto& query : kKindQueries) {
    if (query.kind == kind) return &query;
  }
  return nullptr;
}

// A code without text shows as the code itself; it is a stored value, so it is made safe here.
std::string CodeWithoutText(const std::string& code, bool mark_error) {
  return EscapeAngles(code) + (mark_error ? " Error" : "");
}

}  // namespace

std::string LookupCodeText(db::Database& db, const std::string& element, const std::string& code,
                           const std::string& kind, int output_type) {
  const bool mark_error = output_type != 2;
  // No caller passes another kind; treating it as a code without text keeps the page readable.
  const KindQuery* query = FindKind(kind);
  if (query == nullptr) return CodeWithoutText(code, mark_error);
  const auto& rows = query->by_element ? db.QueryCached(query->sql, {element, code})
                                       : db.QueryCached(query->sql, {code});
  if (rows.empty()) return CodeWithoutText(code, mark_error);
  return rows.front()[0].value_or("");
}

std::string LookupMhlwCodeText(db::Database& db, const std::string& element,
                               const std::string& code, const std::string& class_name) {
  const auto& rows = db.QueryCached(
      "SELECT kanj FROM TC_MHLW_CODE WHERE DTD = ? AND code = ? AND class = ? LIMIT 1",
      {element, code, class_name});
  if (rows.empty()) return CodeWithoutText(code, true);
  return rows.front()[0].value_or("");
}

}  // namespace corvane::report

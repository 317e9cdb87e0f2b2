#include "codes/code_filling.h"

#include "codes/code_value.h"
#include "codes/outside_code.h"

namespace corvane::codes {
namespace {

void FillEntry(db::Database& db, const OutsideCodeEntry& entry, const CaseCodeRequest& request,
               const CodeLookup& lookup, CodeFilling& filling) {
  const auto layout = LayoutOfDictionary(entry.code);
  if (!layout) return;
  const std::string table = db::Database::Quote(entry.table);
  const std::string field = db::Database::Quote(entry.field);
  // Seq_Num names each stored row, so every row is changed on its own even where values repeat.
  const auto rows = db.Query(
      "SELECT Seq_Num, " + field + " FROM " + table + " WHERE ID = ? AND Version = ? ORDER BY Seq_Num",
      {request.id, request.version});
  const std::string update = "UPDATE " + table + " SET " + field + " = ? WHERE Seq_Num = ?";
  for (const auto& row : rows) {
    const auto& value = row[1];
    if (!value || !IsCodeValue(*layout, *value)) continue;
    const auto name = lookup(entry.code, *layout, *value);
    if (!name) {
      filling.missing.push_back(*value);
      continue;
    }
    const auto filled = FilledValue(*name, *value, request.pattern);
    if (!filled) continue;
    db.Execute(update, {*filled, static_cast<int64_t>(std::stoll(*row[0]))});
    ++filling.changed;
  }
}

}  // namespace

CodeFilling FillCaseCodes(db::Database& db, const CaseCodeRequest& request,
                          const CodeLookup& lookup) {
  CodeFilling filling;
  for (const auto& entry : ReadOutsideCodeEntries(db))
    FillEntry(db, entry, request, lookup, filling);
  return filling;
}

}  // namespace corvane::codes

/*
 * Fills dictionary names into the coded fields of one case. For each table and field from
 * ReadOutsideCodeEntries whose dictionary has a layout, the case's rows are read in Seq_Num order.
 * Values that look like codes are looked up, and each name found replaces its value, row by row
 * through Seq_Num. CodesToLookUp walks the same rows beforehand to gather, per dictionary, the
 * distinct codes the fill will ask for.
 */
#include "codes/code_filling.h"

#include <algorithm>
#include <set>

#include "codes/code_value.h"
#include "codes/outside_code.h"

namespace corvane::codes {
namespace {

// Seq_Num names each stored row, so every row is changed on its own even where values repeat.
std::vector<db::Row> EntryRows(db::Database& db, const OutsideCodeEntry& entry,
                               const CaseCodeRequest& request) {
  return db.Query("SELECT Seq_Num, " + db::Database::Quote(entry.field) + " FROM " +
                      db::Database::Quote(entry.table) +
                      " WHERE ID = ? AND Version = ? ORDER BY Seq_Num",
                  {request.id, request.version});
}

void FillEntry(db::Database& db, const OutsideCodeEntry& entry, const CaseCodeRequest& request,
               const CodeLookup& lookup, CodeFilling& filling) {
  const auto layout = LayoutOfDictionary(entry.code);
  // An entry whose dictionary has no layout is skipped entirely.
  if (!layout) return;
  const std::string table = db::Database::Quote(entry.table);
  const std::string field = db::Database::Quote(entry.field);
  const auto rows = EntryRows(db, entry, request);
  const std::string update = "UPDATE " + table + " SET " + field + " = ? WHERE Seq_Num = ?";
  for (const auto& row : rows) {
    const auto& value = row[1];
    // Null values and values that fail IsCodeValue are left untouched and are not listed as
    // missing.
    if (!value || !IsCodeValue(*layout, *value)) continue;
    const auto name = lookup(entry.code, *layout, *value);
    if (!name) {
      filling.missing.push_back(*value);
      continue;
    }
    const auto filled = FilledValue(*name, *value, request.pattern);
    // A pattern other than "1" or "2" yields nullopt: nothing is written and changed is not
    // counted, yet codes without a name are still listed in missing.
    if (!filled) continue;
    // Seq_Num comes back as text and is converted to an integer for the bound parameter.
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

std::vector<DictionaryCodes> CodesToLookUp(db::Database& db, const CaseCodeRequest& request) {
  std::vector<DictionaryCodes> wanted;
  std::set<std::pair<std::string, std::string>> listed;
  for (const auto& entry : ReadOutsideCodeEntries(db)) {
    const auto layout = LayoutOfDictionary(entry.code);
    if (!layout) continue;
    for (const auto& row : EntryRows(db, entry, request)) {
      const auto& value = row[1];
      if (!value || !IsCodeValue(*layout, *value)) continue;
      // The set holds each (dictionary, code) pair once across all entries, so a code stored in
      // two fields that use the same dictionary is listed only once.
      if (!listed.emplace(entry.code, *value).second) continue;
      auto codes = std::find_if(wanted.begin(), wanted.end(), [&](const DictionaryCodes& d) {
        return d.file_name == entry.code;
      });
      // A dictionary not seen before is appended, which keeps the dictionaries in the order each
      // is first needed.
      if (codes == wanted.end()) codes = wanted.insert(wanted.end(), {entry.code, *layout, {}});
      codes->codes.push_back(*value);
    }
  }
  return wanted;
}

}  // namespace corvane::codes

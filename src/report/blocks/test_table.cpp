#include <array>
#include <map>
#include <set>

#include "report/blocks/blocks.h"
#include "report/blocks/cells.h"
#include "report/blocks/code_texts.h"

namespace corvane::report {
namespace {

using cells::CodeText;
using cells::Convert;
using cells::kCrLf;
using cells::kEmptyCell;
using cells::Td;

// The cross table of a case's test results: a row per test (name, unit, low and high normal
// value), a column per date key, in each cell the greatest result; and per date key the
// smallest more-information code. Null sorts before every text, so rows whose heading
// columns are empty come first.
using Heading = std::array<db::Value, 4>;
using Key = std::string;

struct CrossTable {
  std::set<Key> keys;
  std::map<Heading, std::map<Key, db::Value>> results;
  std::map<Key, db::Value> more_information;
};

constexpr char kQuery[] =
    "SELECT testname, testunit, lowtestrange, hightestrange, testresult, testdate, testdateformat, "
    "moreinformation FROM test WHERE ID = ? AND Version = ?";

// Keeps the greatest (or smallest) value; Null never wins over a value.
void KeepMax(db::Value& kept, const db::Value& value) {
  if (value && (!kept || *value > *kept)) kept = value;
}
void KeepMin(db::Value& kept, const db::Value& value) {
  if (value && (!kept || *value < *kept)) kept = value;
}

// The places of the query's other columns: a large case has thousands of tests.
enum Place : size_t { kResult = 4, kDate = 5, kDateFormat = 6, kMoreInformation = 7 };

// A missing date or format adds nothing, so a key always holds the "$".
Key DateKey(const db::Row& row) {
  return row[kDate].value_or("") + "$" + row[kDateFormat].value_or("");
}

CrossTable ReadTests(db::Database& db, const std::string& id, const std::string& version) {
  CrossTable table;
  for (const auto& row : db.Query(kQuery, {id, version})) {
    const Key key = DateKey(row);
    table.keys.insert(key);
    auto& cells = table.results[{row[0], row[1], row[2], row[3]}];
    KeepMax(cells[key], row[kResult]);
    KeepMin(table.more_information[key], row[kMoreInformation]);
  }
  return table;
}

std::string DateHeading(db::Database& db, const Key& key) {
  const auto dollar = key.find('$');
  if (dollar == std::string::npos) return EscapeAngles(key);
  const std::string date = key.substr(0, dollar);
  const std::string format = key.substr(dollar + 1);
  if (date.empty() || format.empty()) return "Error";
  return FormatDateValue(db, "testdate", "testdateformat", date, format, "S");
}

std::string HeadingRow(db::Database& db, const CrossTable& table) {
  std::string html =
      "<TR ALIGN=CENTER><TD>検査</TD><TD>単位</TD><TD>正常範<BR>囲低値</TD><TD>正常範<BR>"
      "囲高値</TD>";
  for (const auto& key : table.keys) html += "<TD font=-1>" + DateHeading(db, key) + "</TD>";
  return html + "</TR>" + kCrLf;
}

bool NullOrEmpty(const db::Value& value) { return !value || value->empty(); }

std::string ValueCell(const db::Value& value) {
  return value ? Td(EscapeAngles(*value)) : kEmptyCell;
}

std::string ResultRow(CodeTexts& codes, const CrossTable& table, const Heading& heading,
                      const std::map<Key, db::Value>& results, int output_type) {
  const auto& [name, unit, low, high] = heading;
  std::string html = "<TR ALIGN=RIGHT>";
  html += NullOrEmpty(name) ? "<TD ALIGN=LEFT>&nbsp;</TD>"
                            : "<TD ALIGN=LEFT>" +
                                  CodeText(codes, "testname", *name, "test", output_type,
                                           Convert::kInModes1And2) +
                                  "</TD>";
  html += NullOrEmpty(unit) ? "<TD ALIGN=CENTER>&nbsp;</TD>"
                            : "<TD ALIGN=CENTER>" + EscapeAngles(*unit) + "</TD>";
  html += ValueCell(low) + ValueCell(high);
  for (const auto& key : table.keys) {
    const auto found = results.find(key);
    html += ValueCell(found == results.end() ? db::Value() : found->second);
  }
  return html + "</TR>" + kCrLf;
}

std::string MoreInformationRow(CodeTexts& codes, const CrossTable& table, int output_type) {
  std::string html = "<TR ALIGN=CENTER><TD COLSPAN=4 ALIGN=LEFT>その他の情報の有無</TD>";
  for (const auto& key : table.keys) {
    const auto& code = table.more_information.at(key);
    html += NullOrEmpty(code) ? kEmptyCell
                              : Td(CodeText(codes, "moreinformation", *code, "ICSR_CODE",
                                            output_type, Convert::kInModes1And2));
  }
  return html + "</TR>" + kCrLf;
}

}  // namespace

std::string BuildTestResultTable(db::Database& db, const std::string& id,
                                 const std::string& version, int output_type) {
  const CrossTable table = ReadTests(db, id, version);
  std::string html = std::string("<!--検査の結果-->") + kCrLf +
                     "<TABLE cellpadding=0 cellspacing=0 style='border-collapse:collapse'>";
  html += HeadingRow(db, table);
  CodeTexts codes(db);
  for (const auto& [heading, results] : table.results) {
    html += ResultRow(codes, table, heading, results, output_type);
  }
  // Only a case with tests has a more-information row.
  if (!table.keys.empty()) html += MoreInformationRow(codes, table, output_type);
  return html + "</Table>";
}

}  // namespace corvane::report

#include <functional>
#include <optional>

#include "report/blocks/blocks.h"

namespace corvane::report {
namespace {

constexpr char kUnknown[] = "<FONT COLOR=BLUE>不明</FONT>";

// Table and column names come from the caller: they are checked against the database and
// quoted before they enter the SQL text; the case key and the number are bound.
std::string SelectCase(db::Database& db, const std::string& table,
                       const std::vector<std::string>& columns) {
  db.RequireTable(table);
  std::string list;
  for (const auto& column : columns) {
    db.RequireColumn(table, column);
    if (!list.empty()) list += ", ";
    list += db::Database::Quote(column);
  }
  return "SELECT " + list + " FROM " + db::Database::Quote(table) + " WHERE ID = ? AND Version = ?";
}

// The rows of one parent occurrence, in one fixed order (second-level number, then insertion),
// so that cells joined from different columns of the same rows line up line by line.
std::vector<db::Row> OccurrenceRows(db::Database& db, const std::string& table,
                                    const std::string& column, const std::string& id,
                                    const std::string& version, int number) {
  std::string sql = SelectCase(db, table, {column}) + " AND S_Num = ? ORDER BY ";
  sql += db.HasColumn(table, "SS_Num") ? "SS_Num, Seq_Num" : "Seq_Num";
  db.RequireColumn(table, "S_Num");
  return db.Query(sql, {id, version, static_cast<int64_t>(number)});
}

std::vector<db::Row> CaseRows(db::Database& db, const std::string& table,
                              const std::vector<std::string>& columns, const std::string& id,
                              const std::string& version) {
  return db.Query(SelectCase(db, table, columns) + " ORDER BY Seq_Num", {id, version});
}

// The separator goes in front of a piece only once the result holds something, so empty
// pieces never leave a separator behind. A row without a piece is skipped whole.
std::string Join(const std::vector<db::Row>& rows, const std::string& separator,
                 const std::function<std::optional<std::string>(const db::Row&)>& piece) {
  std::string joined;
  for (const auto& row : rows) {
    const auto text = piece(row);
    if (!text) continue;
    if (!joined.empty()) joined += separator;
    joined += *text;
  }
  return joined;
}

std::string ValueOr(const db::Value& value, const std::string& missing) {
  return value ? EscapeAngles(*value) : missing;
}

}  // namespace

std::string JoinFieldValues(db::Database& db, const std::string& table, const std::string& column,
                            const std::string& id, const std::string& version) {
  return Join(CaseRows(db, table, {column}, id, version), "、",
              [](const db::Row& row) -> std::optional<std::string> {
                if (!row[0]) return std::nullopt;
                return EscapeAngles(*row[0]);
              });
}

std::string JoinFieldPairs(db::Database& db, const std::string& table, const std::string& column1,
                           const std::string& column2, const std::string& id,
                           const std::string& version) {
  return Join(CaseRows(db, table, {column1, column2}, id, version), "、",
              [](const db::Row& row) -> std::optional<std::string> {
                if (!row[0] && !row[1]) return "<FONT COLOR=BLUE>不明 不明</FONT>";
                if (!row[0]) return std::string(kUnknown) + " " + EscapeAngles(*row[1]);
                if (!row[1]) return EscapeAngles(*row[0]) + " " + kUnknown;
                return EscapeAngles(*row[0]) + " " + EscapeAngles(*row[1]);
              });
}

std::string JoinFieldValuesOrUnknown(db::Database& db, const std::string& table,
                                     const std::string& column, const std::string& id,
                                     const std::string& version, int number) {
  return Join(
      OccurrenceRows(db, table, column, id, version, number), "、",
      [](const db::Row& row) -> std::optional<std::string> { return ValueOr(row[0], kUnknown); });
}

std::string JoinFieldLines(db::Database& db, const std::string& table, const std::string& column,
                           const std::string& id, const std::string& version, int number) {
  return Join(
      OccurrenceRows(db, table, column, id, version, number), "<BR>",
      [](const db::Row& row) -> std::optional<std::string> { return ValueOr(row[0], "&nbsp;"); });
}

}  // namespace corvane::report

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>
#include <span>

#include "report/blocks/blocks.h"
#include "report/blocks/case_table_rows.h"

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

std::string JoinValues(std::span<const db::Value* const> values, const std::string& separator,
                       const std::string& missing) {
  std::string joined;
  for (const auto* value : values) {
    const auto text = ValueOr(*value, missing);
    if (!joined.empty()) joined += separator;
    joined += text;
  }
  return joined;
}

// The rows of every occurrence, numbered as "S_Num = ?" with a whole number matches them: a
// number stored as text in a table without a column type is no match, a real 1.0 matches 1.
// `order` follows the occurrence number.
std::string AllOccurrencesQuery(db::Database& db, const std::string& table,
                                const std::string& column, const std::string& extra,
                                const std::string& order) {
  db.RequireTable(table);
  db.RequireColumn(table, column);
  db.RequireColumn(table, "S_Num");
  return "SELECT CAST(S_Num AS INTEGER), " + db::Database::Quote(column) + extra + " FROM " +
         db::Database::Quote(table) +
         " WHERE ID = ? AND Version = ? AND S_Num = CAST(S_Num AS INTEGER) ORDER BY S_Num, " +
         order;
}

std::optional<int64_t> WholeNumber(const db::Value& value) {
  if (!value) return std::nullopt;
  int64_t number = 0;
  const auto* end = value->data() + value->size();
  const auto [stop, error] = std::from_chars(value->data(), end, number);
  if (error != std::errc() || stop != end) return std::nullopt;
  return number;
}

// Whether rows in (S_Num, stored) order, with their SS_Num last, are also in (S_Num, SS_Num,
// stored) order: within each occurrence the SS_Num are all Null or whole numbers that never go
// down. Anything else (Null beside a number, which the engines order differently) is no.
bool InSecondLevelOrder(const std::vector<db::Row>& rows) {
  for (size_t i = 1; i < rows.size(); ++i) {
    const auto& row = rows[i];
    const auto& before = rows[i - 1];
    if (row[0] != before[0]) continue;
    const auto& level = row[2];
    const auto& level_before = before[2];
    if (!level && !level_before) continue;
    const auto number = WholeNumber(level);
    const auto number_before = WholeNumber(level_before);
    if (!number || !number_before || *number < *number_before) return false;
  }
  for (const auto& row : rows) {
    if (row[2] && !WholeNumber(row[2])) return false;
  }
  return true;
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

// The held rows come in occurrence order; the joined values follow the stored order, which
// their Seq_Num keeps. A Seq_Num that is no whole number (never so in a case database) leaves
// the joining to the statement.
std::string JoinFieldValues(CaseTableRows& rows, const std::string& table,
                            const std::string& column) {
  const auto* held = rows.Held(table);
  if (held == nullptr || held->empty()) {
    return JoinFieldValues(rows.db(), table, column, rows.id(), rows.version());
  }
  const size_t at = ColumnPlace(held->front(), column);
  const size_t stored_at = ColumnPlace(held->front(), db::kStoredOrder);
  std::vector<std::pair<int64_t, const db::Value*>> stored;
  stored.reserve(held->size());
  for (const auto& row : *held) {
    const auto number = WholeNumber(row[stored_at]);
    if (!number) return JoinFieldValues(rows.db(), table, column, rows.id(), rows.version());
    stored.emplace_back(*number, &row[at]);
  }
  std::sort(stored.begin(), stored.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string joined;
  for (const auto& [number, value] : stored) {
    if (!*value) continue;
    if (!joined.empty()) joined += "、";
    joined += EscapeAngles(**value);
  }
  return joined;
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

OccurrenceColumn::OccurrenceColumn(db::Database& db, std::string table, std::string column,
                                   std::string id, std::string version)
    : db_(db),
      table_(std::move(table)),
      column_(std::move(column)),
      id_(std::move(id)),
      version_(std::move(version)) {}

// A table of the second level is read in stored order within each occurrence, which its
// index gives without sorting, when that is also the order of its SS_Num (as the import stores
// them); only otherwise is it read again, sorted.
std::vector<db::Row> OccurrenceColumn::ReadRows() {
  const db::Params key{id_, version_};
  if (!db_.HasColumn(table_, "SS_Num")) {
    return db_.Query(AllOccurrencesQuery(db_, table_, column_, "", "Seq_Num"), key);
  }
  auto rows = db_.Query(AllOccurrencesQuery(db_, table_, column_, ", SS_Num", "Seq_Num"), key);
  if (InSecondLevelOrder(rows)) return rows;
  return db_.Query(AllOccurrencesQuery(db_, table_, column_, "", "SS_Num, Seq_Num"), key);
}

std::span<const db::Value* const> OccurrenceColumn::ValuesOf(int number) {
  if (!read_) {
    rows_ = ReadRows();
    values_.reserve(rows_.size());
    for (const auto& row : rows_) {
      const int64_t occurrence = std::stoll(*row[0]);
      auto [range, added] = ranges_.try_emplace(occurrence, values_.size(), values_.size());
      // Rows come grouped by number, so an occurrence's values lie side by side.
      range->second.second = values_.size() + 1;
      values_.push_back(&row[1]);
    }
    read_ = true;
  }
  const auto found = ranges_.find(number);
  if (found == ranges_.end()) return {};
  const auto [begin, end] = found->second;
  return std::span<const db::Value* const>(values_).subspan(begin, end - begin);
}

std::string OccurrenceColumn::JoinValuesOrUnknown(int number) {
  return JoinValues(ValuesOf(number), "、", kUnknown);
}

std::string OccurrenceColumn::JoinLines(int number) {
  return JoinValues(ValuesOf(number), "<BR>", "&nbsp;");
}

}  // namespace corvane::report

#include "sgml/export_writer.h"

#include <fmt/format.h>
#include <strings.h>

#include <charconv>

#include "core/error.h"
#include "sgml/export_definitions.h"
#include "sgml/required_elements.h"

namespace corvane::sgml {
namespace {

constexpr std::string_view kRootStart = "<ichicsr lang=\"ja\">";
constexpr std::string_view kRootEnd = "</ichicsr>";
// Table position (the five key columns included) of the first J-item column that goes after the
// groups.
constexpr size_t kTrailingColumn = 5;

bool Named(const std::string& column, const char* name) {
  return strcasecmp(column.c_str(), name) == 0;
}

// Key columns are never written, whatever the level of the row.
bool IsKey(const std::string& column) {
  return Named(column, "ID") || Named(column, "Version") || Named(column, "S_Num") ||
         Named(column, "SS_Num") || Named(column, db::kStoredOrder);
}

int ParseNumber(const std::string& table, const std::string& text) {
  int number = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (ec != std::errc() || end != text.data() + text.size()) {
    throw DataError(
        error_code::kBadDefinition,
        fmt::format("テーブル \"{}\" の S_Num \"{}\" が整数ではありません", table, text));
  }
  return number;
}

// Stored line breaks are CR LF; a lone LF is written as CR LF as well, so that every line of the
// file ends the same way whether or not it went through the held-back file.
std::string WithCrLf(std::string_view line) {
  std::string text;
  text.reserve(line.size());
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\n' && (i == 0 || line[i - 1] != '\r')) text += '\r';
    text += line[i];
  }
  return text;
}

}  // namespace

CaseExportWriter::CaseExportWriter(db::Database& db, RepeatingInsert on_repeating_insert,
                                   std::string id, std::string version, std::string held_back_path)
    : db_(db),
      on_repeating_insert_(std::move(on_repeating_insert)),
      id_(std::move(id)),
      version_(std::move(version)),
      held_back_path_(std::move(held_back_path)) {}

void CaseExportWriter::WriteIcsr(db::ElementGrid& grid, core::TextWriter& out) {
  holding_back_ = false;
  for (int id = 1; id <= grid.max_id(); ++id) {
    const auto& group = grid.Group(id);
    if (HasMarker(group, kHeldBackMarker)) {
      OpenHeldBack();
      holding_back_ = true;
    }
    if (HasMarker(group, kFileMarker)) {
      if (holding_back_) held_back_->Close();
      OpenFile(out);
      Write(kRootStart);
    }
    for (const auto& row : CaseRows(group.name)) WriteGroupRow(grid, id, row, Pass::kIcsr);
  }
  Write(kRootEnd);
  out_ = nullptr;
}

void CaseExportWriter::WriteJItems(db::ElementGrid& grid, core::TextWriter& out) {
  for (int id = 1; id <= grid.max_id(); ++id) {
    const auto& group = grid.Group(id);
    if (group.marker) OpenFile(out);
    for (const auto& row : CaseRows(group.name)) WriteGroupRow(grid, id, row, Pass::kJItem);
  }
  out_ = nullptr;
}

std::vector<db::Row> CaseExportWriter::CaseRows(const std::string& table) {
  return db_.Query("SELECT * FROM " + db::Database::Quote(table) +
                       " WHERE ID = ? AND Version = ? ORDER BY Seq_Num",
                   {id_, version_});
}

std::vector<db::Row> CaseExportWriter::CaseRows(const std::string& table, int64_t s_num) {
  return db_.Query("SELECT * FROM " + db::Database::Quote(table) +
                       " WHERE ID = ? AND Version = ? AND S_Num = ? ORDER BY Seq_Num",
                   {id_, version_, s_num});
}

// The start line waits for the first written leaf, so a row of keys and Nulls writes only its
// nested content. In the J-item pass the columns from kTrailingColumn on wait in the held-back
// file and follow the row's second-level groups.
void CaseExportWriter::WriteGroupRow(db::ElementGrid& grid, int id, const db::Row& row, Pass pass) {
  auto& group = grid.At(0, id);
  const std::string addition = pass == Pass::kJItem ? group.marker.value_or("") : "";
  bool started = false;
  bool diverted = false;
  for (size_t i = 0; i < row.size(); ++i) {
    const auto& column = row.name(i);
    if (!row[i] && !(pass == Pass::kIcsr && IsRequiredLeaf(group.name, column))) continue;
    if (IsKey(column)) {
      if (Named(column, "S_Num") && row[i]) group.counter = ParseNumber(group.name, *row[i]);
      continue;
    }
    if (!started) {
      Write("<" + group.name + addition + ">");
      started = true;
    }
    if (pass == Pass::kJItem && i == kTrailingColumn) {
      OpenHeldBack();
      diverted = true;
    }
    WriteLeaf(column, row[i].value_or(""));
  }
  if (diverted) {
    held_back_->Close();
    out_ = file_;
  }
  WriteSecondLevelRows(grid, id, pass);
  if (diverted) CopyHeldBack();
  if (started) Write("</" + group.name + ">");
}

// A repeating parent takes only the rows numbered as its current row; any other parent takes
// all rows of the case.
void CaseExportWriter::WriteSecondLevelRows(const db::ElementGrid& grid, int id, Pass pass) {
  const auto& parent = grid.Group(id);
  for (int sub_id = 1; sub_id <= parent.rank; ++sub_id) {
    const auto& cell = grid.At(sub_id, id);
    const auto rows = parent.repeats() ? CaseRows(cell.name, parent.counter) : CaseRows(cell.name);
    for (const auto& row : rows) WriteSecondLevelRow(cell, row, pass);
    if (rows.empty() && pass == Pass::kIcsr && IsRequiredGroup(parent.name, cell.name)) {
      WriteEmptyGroup(cell);
    }
  }
}

// A required group that the message sent without values; it still takes the held-back part.
void CaseExportWriter::WriteEmptyGroup(const db::GridCell& cell) {
  Write("<" + cell.name + ">");
  if (HasMarker(cell, kInsertMarker)) InsertHeldBack(cell);
  Write("</" + cell.name + ">");
}

void CaseExportWriter::WriteSecondLevelRow(const db::GridCell& cell, const db::Row& row,
                                           Pass pass) {
  bool started = false;
  for (size_t i = 0; i < row.size(); ++i) {
    const auto& column = row.name(i);
    if (IsKey(column)) continue;
    if (!row[i] && !(pass == Pass::kIcsr && IsRequiredLeaf(cell.name, column))) continue;
    if (!started) {
      Write("<" + cell.name + ">");
      started = true;
    }
    WriteLeaf(column, row[i].value_or(""));
  }
  if (pass == Pass::kIcsr && HasMarker(cell, kInsertMarker)) InsertHeldBack(cell);
  if (started) Write("</" + cell.name + ">");
}

// Only a single row can take the held-back part: a repeating group would repeat it, so it gets
// the message instead (once per row) and the export goes on.
void CaseExportWriter::InsertHeldBack(const db::GridCell& cell) {
  if (cell.plural != 0) {
    if (on_repeating_insert_) on_repeating_insert_(cell.marker.value_or(""));
    return;
  }
  if (holding_back_) CopyHeldBack();
}

void CaseExportWriter::OpenFile(core::TextWriter& out) {
  file_ = &out;
  out_ = file_;
}

void CaseExportWriter::OpenHeldBack() {
  held_back_ = std::make_unique<core::TextWriter>(held_back_path_);
  out_ = held_back_.get();
}

void CaseExportWriter::CopyHeldBack() {
  core::TextReader reader(held_back_path_);
  std::string line;
  while (reader.ReadLine(line)) Write(line);
}

void CaseExportWriter::Write(std::string_view line) {
  if (out_ == nullptr) {
    throw DataError(error_code::kBadDefinition, "出力ファイルを開く前に書き出す行がありました");
  }
  out_->WriteLine(WithCrLf(line));
}

void CaseExportWriter::WriteLeaf(const std::string& column, const std::string& value) {
  Write("<" + column + ">" + value + "</" + column + ">");
}

}  // namespace corvane::sgml

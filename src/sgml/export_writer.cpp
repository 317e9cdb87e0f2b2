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

int ParseNumber(const std::string& table, std::string_view text) {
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
// file ends the same way whether or not it was held back.
void WithCrLf(std::string_view line, std::string& text) {
  text.clear();
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\n' && (i == 0 || line[i - 1] != '\r')) text += '\r';
    text += line[i];
  }
}

}  // namespace

CaseExportWriter::CaseExportWriter(db::Database& db, RepeatingInsert on_repeating_insert,
                                   std::string id, std::string version, std::string held_back_path)
    : db_(db),
      on_repeating_insert_(std::move(on_repeating_insert)),
      id_(std::move(id)),
      version_(std::move(version)),
      held_back_(std::move(held_back_path)) {}

void CaseExportWriter::WriteIcsr(db::ElementGrid& grid, core::TextWriter& out) {
  holding_back_ = false;
  for (int id = 1; id <= grid.max_id(); ++id) {
    const auto& group = grid.Group(id);
    if (HasMarker(group, kHeldBackMarker)) {
      OpenHeldBack();
      holding_back_ = true;
    }
    if (HasMarker(group, kFileMarker)) {
      OpenFile(out);
      WriteText(kRootStart);
    }
    const auto& table = Table(group.name);
    for (size_t row = 0; row < table.rows.size(); ++row) {
      WriteGroupRow(grid, id, table, row, Pass::kIcsr);
    }
  }
  WriteText(kRootEnd);
  target_ = Target::kNone;
}

void CaseExportWriter::WriteJItems(db::ElementGrid& grid, core::TextWriter& out) {
  for (int id = 1; id <= grid.max_id(); ++id) {
    const auto& group = grid.Group(id);
    if (group.marker) OpenFile(out);
    const auto& table = Table(group.name);
    for (size_t row = 0; row < table.rows.size(); ++row) {
      WriteGroupRow(grid, id, table, row, Pass::kJItem);
    }
  }
  target_ = Target::kNone;
}

// One statement per table instead of one per parent row: a large case has thousands of rows in
// repeating groups.
CaseExportWriter::CaseTable& CaseExportWriter::Table(const std::string& name) {
  if (const auto found = tables_.find(name); found != tables_.end()) return found->second;
  CaseTable table{ExportRows(db_, name, id_, version_), {}, {}};
  for (const auto& column : table.rows.names()) {
    table.kinds.push_back(Named(column, "S_Num") ? ColumnKind::kNumber
                          : IsKey(column)        ? ColumnKind::kKey
                                                 : ColumnKind::kLeaf);
    table.required.push_back(IsRequiredLeaf(name, column));
  }
  return tables_.emplace(name, std::move(table)).first->second;
}

// The start line waits for the first written leaf, so a row of keys and Nulls writes only its
// nested content. In the J-item pass the columns from kTrailingColumn on are held back and
// follow the row's second-level groups.
void CaseExportWriter::WriteGroupRow(db::ElementGrid& grid, int id, const CaseTable& table,
                                     size_t row, Pass pass) {
  auto& group = grid.At(0, id);
  const std::string_view addition =
      pass == Pass::kJItem && group.marker ? std::string_view(*group.marker) : std::string_view();
  bool started = false;
  bool diverted = false;
  auto values = table.rows.ValuesOf(row);
  for (size_t i = 0; i < table.kinds.size(); ++i) {
    const auto value = values.Next();
    if (!value && !(pass == Pass::kIcsr && table.required[i])) continue;
    if (table.kinds[i] != ColumnKind::kLeaf) {
      if (table.kinds[i] == ColumnKind::kNumber && value) {
        group.counter = ParseNumber(group.name, *value);
      }
      continue;
    }
    if (!started) {
      WriteStart(group.name, addition);
      started = true;
    }
    if (pass == Pass::kJItem && i == kTrailingColumn) {
      OpenHeldBack();
      diverted = true;
    }
    WriteLeaf(table.rows.names()[i], value.value_or(std::string_view()));
  }
  if (diverted) target_ = Target::kFile;
  WriteSecondLevelRows(grid, id, pass);
  if (diverted) CopyHeldBack();
  if (started) WriteEnd(group.name);
}

// A repeating parent takes only the rows numbered as its current row; any other parent takes
// all rows of the case.
void CaseExportWriter::WriteSecondLevelRows(const db::ElementGrid& grid, int id, Pass pass) {
  const auto& parent = grid.Group(id);
  for (int sub_id = 1; sub_id <= parent.rank; ++sub_id) {
    const auto& cell = grid.At(sub_id, id);
    auto& table = Table(cell.name);
    bool any = false;
    if (parent.repeats()) {
      for (const size_t row : table.rows.Numbered(parent.counter)) {
        WriteSecondLevelRow(cell, table, row, pass);
        any = true;
      }
    } else {
      for (size_t row = 0; row < table.rows.size(); ++row) {
        WriteSecondLevelRow(cell, table, row, pass);
      }
      any = table.rows.size() > 0;
    }
    if (!any && pass == Pass::kIcsr && IsRequiredGroup(parent.name, cell.name)) {
      WriteEmptyGroup(cell);
    }
  }
}

// A required group that the message sent without values; it still takes the held-back part.
void CaseExportWriter::WriteEmptyGroup(const db::GridCell& cell) {
  WriteStart(cell.name);
  if (HasMarker(cell, kInsertMarker)) InsertHeldBack(cell);
  WriteEnd(cell.name);
}

void CaseExportWriter::WriteSecondLevelRow(const db::GridCell& cell, const CaseTable& table,
                                           size_t row, Pass pass) {
  bool started = false;
  auto values = table.rows.ValuesOf(row);
  for (size_t i = 0; i < table.kinds.size(); ++i) {
    const auto value = values.Next();
    if (table.kinds[i] != ColumnKind::kLeaf) continue;
    if (!value && !(pass == Pass::kIcsr && table.required[i])) continue;
    if (!started) {
      WriteStart(cell.name);
      started = true;
    }
    WriteLeaf(table.rows.names()[i], value.value_or(std::string_view()));
  }
  if (pass == Pass::kIcsr && HasMarker(cell, kInsertMarker)) InsertHeldBack(cell);
  if (started) WriteEnd(cell.name);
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
  target_ = Target::kFile;
}

void CaseExportWriter::OpenHeldBack() {
  held_back_.Clear();
  target_ = Target::kHeldBack;
}

// The definitions keep every insertion outside the held-back part, so the lines go to the file.
void CaseExportWriter::CopyHeldBack() {
  if (held_back_.empty()) return;
  if (target_ == Target::kNone) {
    throw DataError(error_code::kBadDefinition, "出力ファイルを開く前に書き出す行がありました");
  }
  held_back_.CopyTo(*file_);
}

void CaseExportWriter::WriteText(std::string_view line) {
  line_.assign(line);
  WriteLine();
}

void CaseExportWriter::WriteStart(std::string_view name, std::string_view addition) {
  line_.clear();
  line_ += '<';
  line_ += name;
  line_ += addition;
  line_ += '>';
  WriteLine();
}

void CaseExportWriter::WriteEnd(std::string_view name) {
  line_.assign("</");
  line_ += name;
  line_ += '>';
  WriteLine();
}

void CaseExportWriter::WriteLeaf(std::string_view column, std::string_view value) {
  line_.clear();
  line_ += '<';
  line_ += column;
  line_ += '>';
  line_ += value;
  line_ += "</";
  line_ += column;
  line_ += '>';
  WriteLine();
}

void CaseExportWriter::WriteLine() {
  if (target_ == Target::kNone) {
    throw DataError(error_code::kBadDefinition, "出力ファイルを開く前に書き出す行がありました");
  }
  std::string_view line = line_;
  if (line_.find('\n') != std::string::npos) {
    WithCrLf(line_, crlf_line_);
    line = crlf_line_;
  }
  if (target_ == Target::kFile) {
    file_->WriteLine(line);
  } else {
    held_back_.WriteLine(line);
  }
}

}  // namespace corvane::sgml

/*
 * Reads one definition table into a grid indexed by (Sub_ID, ID), in two passes over the queried
 * rows: the first finds the largest of each to size the cells, the second fills them. At checks
 * the bounds of every access and throws DataError; the const At goes through it.
 */
#include "db/element_grid.h"

#include <algorithm>

#include "core/error.h"

namespace corvane::db {
namespace {

// Null, empty or non-numeric text gives nullopt, and so does a number too large for stoll. stoll
// reads only leading digits, so "12x" gives 12.
std::optional<int64_t> AsInteger(const Value& value) {
  if (!value || value->empty()) return std::nullopt;
  try {
    return std::stoll(*value);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

ElementGrid ElementGrid::Load(Database& db, const std::string& definition_table) {
  if (definition_table != kIcsrDefinitions && definition_table != kMhlwDefinitions) {
    throw DataError(error_code::kBadDefinition, "定義テーブルではありません: " + definition_table);
  }
  db.RequireTable(definition_table);
  const bool icsr = definition_table == kIcsrDefinitions;
  const auto rows = db.Query("SELECT * FROM " + Database::Quote(definition_table));

  ElementGrid grid;
  for (const auto& row : rows) {
    // Both maxima start at 1, so a table whose rows are all ID 0 still spans IDs 0 and 1. A row
    // without a number counts as 0.
    grid.max_id_ = std::max<int>(grid.max_id_, AsInteger(row.Get("ID")).value_or(0));
    grid.max_sub_id_ = std::max<int>(grid.max_sub_id_, AsInteger(row.Get("Sub_ID")).value_or(0));
  }
  // For example, max_sub_id 2 and max_id 3 give 3 × 4 = 12 cells.
  grid.cells_.resize(static_cast<size_t>(grid.max_sub_id_ + 1) * (grid.max_id_ + 1));
  for (const auto& row : rows) {
    const auto id = AsInteger(row.Get("ID"));
    const auto sub_id = AsInteger(row.Get("Sub_ID"));
    // Rows with a missing or negative ID or Sub_ID are left out of the grid.
    if (!id || !sub_id || *id < 0 || *sub_id < 0) continue;
    // When two rows share an (ID, Sub_ID), the later row overwrites the earlier one.
    GridCell& cell = grid.At(static_cast<int>(*sub_id), static_cast<int>(*id));
    cell.defined = true;
    cell.name = row.Text("name");
    cell.rank = static_cast<int>(AsInteger(row.Get("rank")).value_or(0));
    cell.plural = AsInteger(row.Get("plural"));
    cell.marker = row.Get(icsr ? "check" : "addition");
    cell.counter = 0;
  }
  return grid;
}

GridCell& ElementGrid::At(int sub_id, int id) {
  if (sub_id < 0 || sub_id > max_sub_id_ || id < 0 || id > max_id_) {
    throw DataError(error_code::kBadDefinition, "定義（ID " + std::to_string(id) + ", Sub_ID " +
                                                    std::to_string(sub_id) +
                                                    "）が定義表の範囲外です");
  }
  // For example, Sub_ID 1 and ID 2 with max_id 3 give index 1 × 4 + 2 = 6.
  return cells_[static_cast<size_t>(sub_id) * (max_id_ + 1) + id];
}

const GridCell& ElementGrid::At(int sub_id, int id) const {
  return const_cast<ElementGrid*>(this)->At(sub_id, id);
}

}  // namespace corvane::db

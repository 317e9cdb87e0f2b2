/*
 * Checks the ICSR and J-item definition grids against the database and against the marker rules,
 * stopping at the first fault with a DataError of kBadDefinition. Tables and key columns are
 * checked for both grids first, then the ICSR markers, then the J-item additions. Refuse never
 * returns, so each check can simply continue after a passing test.
 */
#include "sgml/export_definitions.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "core/error.h"

namespace corvane::sgml {
namespace {

[[noreturn]] void Refuse(const std::string& text) {
  throw DataError(error_code::kBadDefinition, text);
}

// A cell passes only when it is defined, names a non-empty table that exists, and that table has
// ID and Version, plus S_Num when rows are selected by number.
void CheckTable(db::Database& db, const char* table, int id, int sub_id, const db::GridCell& cell,
                bool selects_by_number) {
  const auto where = fmt::format("{} (ID {}, Sub_ID {})", table, id, sub_id);
  if (!cell.defined) Refuse(where + " が定義されていません");
  if (cell.name.empty() || !db.HasTable(cell.name)) {
    Refuse(fmt::format("{} のテーブル \"{}\" がありません", where, cell.name));
  }
  std::vector<const char*> keys = {"ID", "Version"};
  if (selects_by_number) keys.push_back("S_Num");
  for (const char* key : keys) {
    if (!db.HasColumn(cell.name, key)) {
      Refuse(fmt::format("{}: テーブル \"{}\" に列 {} がありません", where, cell.name, key));
    }
  }
}

// Every first-level group from 1 to the largest ID and its second-level groups 1..rank.
void CheckGroups(db::Database& db, const db::ElementGrid& grid, const char* table) {
  for (int id = 1; id <= grid.max_id(); ++id) {
    const auto& group = grid.Group(id);
    CheckTable(db, table, id, 0, group, false);
    // A rank beyond the grid's largest Sub_ID is refused before any of the missing cells is read.
    if (group.rank > grid.max_sub_id()) {
      Refuse(fmt::format("{} (ID {}) の rank は {} ですが、Sub_ID {} がありません", table, id,
                         group.rank, grid.max_sub_id() + 1));
    }
    for (int sub_id = 1; sub_id <= group.rank; ++sub_id) {
      // Only a repeating group's second-level tables must carry S_Num.
      CheckTable(db, table, id, sub_id, grid.At(sub_id, id), group.repeats());
    }
  }
}

int FirstGroupWith(const db::ElementGrid& grid, const char* marker, int* count) {
  int first = 0;
  *count = 0;
  // Scanning down from the highest ID leaves `first` at the lowest marked ID while `count` counts
  // every match; markers at IDs 2 and 5 give 2 with a count of 2, and no marker gives 0.
  for (int id = grid.max_id(); id >= 1; --id) {
    if (HasMarker(grid.Group(id), marker)) first = id, ++*count;
  }
  return first;
}

// One "fist" group; at most one "scnd" group, not after it; nothing before either; no "inst"
// group inside the held-back part, which would have to be copied into itself.
void CheckIcsrMarkers(const db::ElementGrid& grid) {
  int fist_count = 0, scnd_count = 0;
  const int fist = FirstGroupWith(grid, kFileMarker, &fist_count);
  const int scnd = FirstGroupWith(grid, kHeldBackMarker, &scnd_count);
  if (fist_count != 1) {
    Refuse(
        fmt::format("TC_elements には \"{}\" の付いた第1階層グループ（ICSR ファイルを開く"
                    "グループ）が 1 つだけ必要ですが、{} 個あります",
                    kFileMarker, fist_count));
  }
  if (scnd_count > 1) {
    Refuse(
        fmt::format("TC_elements に \"{}\" の付いたグループが {} 個あります（2 つ目があると "
                    "1 つ目の保留部分が失われます）",
                    kHeldBackMarker, scnd_count));
  }
  // An absent "scnd" group is 0 and passes this test.
  if (scnd > fist) {
    Refuse(
        fmt::format("TC_elements: \"{}\" の付いたグループ (ID {}) が \"{}\" の付いたグループ "
                    "(ID {}) より後にあります",
                    kHeldBackMarker, scnd, kFileMarker, fist));
  }
  const int opener = scnd != 0 ? scnd : fist;
  // The first group must open something: with no "scnd" group and "fist" at ID 3, the opener is 3
  // and the definitions are refused.
  if (opener > 1) {
    Refuse(
        fmt::format("TC_elements: ID {} より前のグループがファイルを開く前に書き出されます"
                    "（最初のグループに \"{}\" か \"{}\" を付けてください）",
                    opener, kHeldBackMarker, kFileMarker));
  }
  // The loop runs only when a "scnd" group exists, which the check above has placed at ID 1, so it
  // covers IDs 1 to fist - 1.
  for (int id = std::max(scnd, 1); scnd != 0 && id < fist; ++id) {
    for (int sub_id = 1; sub_id <= grid.Group(id).rank; ++sub_id) {
      if (HasMarker(grid.At(sub_id, id), kInsertMarker)) {
        Refuse(
            fmt::format("\"{}\" の付いた TC_elements (ID {}, Sub_ID {}) が、差し込み先の"
                        "保留部分の中にあります",
                        kInsertMarker, id, sub_id));
      }
    }
  }
}

void CheckJItemAdditions(const db::ElementGrid& grid) {
  // Any marker on group 1 counts, whatever its text.
  if (!grid.Group(1).marker) {
    Refuse(
        "TC_MHLW_elements (ID 1) に addition がないため、J項目ファイルを開くグループが"
        "ありません");
  }
  for (int id = 2; id <= grid.max_id(); ++id) {
    if (grid.Group(id).marker) {
      Refuse(
          fmt::format("TC_MHLW_elements (ID {}) に addition があります（J項目ファイルを開ける"
                      "のは最初のグループだけです）",
                      id));
    }
  }
}

}  // namespace

// True only when the cell has a marker equal to the given one; a cell without a marker never
// matches.
bool HasMarker(const db::GridCell& cell, const char* marker) {
  return cell.marker && *cell.marker == marker;
}

void CheckExportDefinitions(db::Database& db, const db::ElementGrid& icsr,
                            const db::ElementGrid& jitem) {
  CheckGroups(db, icsr, db::kIcsrDefinitions);
  CheckGroups(db, jitem, db::kMhlwDefinitions);
  CheckIcsrMarkers(icsr);
  CheckJItemAdditions(jitem);
}

}  // namespace corvane::sgml

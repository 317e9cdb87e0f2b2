/*
 * Checks the two element definition tables and gathers one text per problem instead of stopping at
 * the first. CheckDefinitions loads each table into an ElementGrid, runs the completeness check
 * shared by both, then the arrangement check for that table's kind. A missing table gives one text
 * and skips its other checks. ElementGrid::At throws DataError for an index outside the grid, so
 * every loop here keeps Sub_ID within max_sub_id.
 */
#include "db/definitions_check.h"

#include <fmt/format.h>

#include "db/element_grid.h"

namespace corvane::db {
namespace {

// A Null marker never matches, so a group without a marker is never taken for "scnd", "fist" or
// "inst".
bool Is(const Value& marker, const char* text) { return marker && *marker == text; }

// Every ID from 1 to the largest has a first-level row and its second-level rows 1..rank,
// and every definition names an existing case table.
void CheckGrid(Database& db, const ElementGrid& grid, const char* table,
               std::vector<std::string>& problems) {
  // ID 0 is not checked; groups are numbered from 1.
  for (int id = 1; id <= grid.max_id(); ++id) {
    const auto& group = grid.Group(id);
    if (!group.defined) {
      problems.push_back(fmt::format("{}: ID {} に Sub_ID 0 の行がありません", table, id));
      continue;
    }
    // Bounded by max_sub_id so At cannot throw. Sub_ID 0 is looked at again here, so the group's
    // own table is checked too. For example, rank 3 with max_sub_id 2 checks Sub_IDs 0 to 2, and
    // the check below then reports the missing rows.
    for (int sub = 0; sub <= std::min(group.rank, grid.max_sub_id()); ++sub) {
      const auto& cell = grid.At(sub, id);
      if (!cell.defined) {
        problems.push_back(fmt::format("{}: ID {} に Sub_ID {} の行がありません", table, id, sub));
      } else if (!db.HasTable(cell.name)) {
        problems.push_back(fmt::format("{}: ID {} Sub_ID {} のテーブル \"{}\" がありません", table,
                                       id, sub, cell.name));
      }
    }
    if (group.rank > grid.max_sub_id()) {
      problems.push_back(
          fmt::format("{}: ID {} の rank は {} ですが、行が足りません", table, id, group.rank));
    }
  }
}

// One "scnd" group, a later "fist" group, one non-repeating "inst" group from "fist" on.
void CheckIcsrArrangement(const ElementGrid& grid, std::vector<std::string>& problems) {
  // Each of scnd, fist and inst keeps the last ID it was seen at; the counts catch a marker that
  // appears more than once.
  int scnd = 0, fist = 0, inst = 0, scnd_count = 0, fist_count = 0;
  for (int id = 1; id <= grid.max_id(); ++id) {
    const auto& group = grid.Group(id);
    if (Is(group.marker, "scnd")) scnd = id, ++scnd_count;
    if (Is(group.marker, "fist")) fist = id, ++fist_count;
    // Starts at 1: an "inst" marker is looked for only on second-level rows.
    for (int sub = 1; sub <= std::min(group.rank, grid.max_sub_id()); ++sub) {
      const auto& cell = grid.At(sub, id);
      if (!Is(cell.marker, "inst")) continue;
      // A second "inst" cell is reported even when it is in the same group as the first.
      if (inst != 0) problems.push_back("TC_elements: \"inst\" のグループが複数あります");
      inst = id;
      // A Null plural is nullopt, which is unequal to 0, so it is reported as repeating as well.
      if (cell.plural != 0)
        problems.push_back("TC_elements: \"inst\" のグループが繰り返しになっています");
    }
  }
  if (scnd_count != 1)
    problems.push_back("TC_elements: \"scnd\" のグループは 1 つだけでなければなりません");
  if (fist_count != 1)
    problems.push_back("TC_elements: \"fist\" のグループは 1 つだけでなければなりません");
  // The order is compared only when both groups were found; a missing group has already been
  // reported.
  if (scnd != 0 && fist != 0 && scnd >= fist) {
    problems.push_back(
        "TC_elements: \"scnd\" のグループは \"fist\" のグループより前でなければなりません");
  }
  // inst 0 means no "inst" cell was found.
  if (inst == 0 || inst < fist) {
    problems.push_back(
        "TC_elements: \"inst\" のグループは \"fist\" 以降のグループの下になければなりません");
  }
}

// The first J-item group opens the file (an addition); no later group opens it again.
void CheckMhlwArrangement(const ElementGrid& grid, std::vector<std::string>& problems) {
  for (int id = 1; id <= grid.max_id(); ++id) {
    // Any non-Null addition counts as opening the file, an empty text included.
    const bool opens = grid.Group(id).marker.has_value();
    if (id == 1 && !opens) {
      problems.push_back("TC_MHLW_elements: 最初のグループに addition がありません");
    }
    if (id > 1 && opens) {
      problems.push_back(fmt::format(
          "TC_MHLW_elements: ID {} に addition があります（最初のグループ以外には置けません）",
          id));
    }
  }
}

}  // namespace

std::vector<std::string> CheckDefinitions(Database& db) {
  std::vector<std::string> problems;
  for (const char* table : {kIcsrDefinitions, kMhlwDefinitions}) {
    if (!db.HasTable(table)) {
      problems.push_back(fmt::format("定義テーブル {} がありません", table));
      continue;
    }
    const auto grid = ElementGrid::Load(db, table);
    CheckGrid(db, grid, table, problems);
    // The table name is converted to std::string so that the texts are compared, not the pointers.
    if (table == std::string(kIcsrDefinitions)) {
      CheckIcsrArrangement(grid, problems);
    } else {
      CheckMhlwArrangement(grid, problems);
    }
  }
  return problems;
}

}  // namespace corvane::db

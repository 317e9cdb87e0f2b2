/*
 * Moves an R2 case between the database and memory, one database table per definition table, and
 * stores the R3 items kept alongside a case. Placings reads both element definition sets to learn,
 * per table, whether it is a second-level group and whether it or its parent repeats. LoadCase and
 * StoreCase both use that to map S_Num and SS_Num onto a row's parent and own occurrence numbers,
 * so a stored case loads back with the same numbering.
 */
#include "r3/case_store.h"

#include <optional>

#include "core/error.h"
#include "db/element_grid.h"

namespace corvane::r3 {

namespace {

// Where a table stands in the definitions: its own repetition and its parent's.
struct Placing {
  bool second_level = false;
  bool parent_repeats = false;
  bool repeats = false;
};

std::map<std::string, Placing> Placings(db::Database& db) {
  std::map<std::string, Placing> out;
  for (const char* definitions : {db::kIcsrDefinitions, db::kMhlwDefinitions}) {
    db::ElementGrid grid = db::ElementGrid::Load(db, definitions);
    // Undefined ids are skipped, and sub-level cells are read only up to the group's rank. A name
    // found in both definition sets keeps the placing from the later one.
    for (int id = 1; id <= grid.max_id(); ++id) {
      const db::GridCell& group = grid.Group(id);
      if (!group.defined) continue;
      out[group.name] = Placing{false, false, group.repeats()};
      for (int sub = 1; sub <= group.rank && sub <= grid.max_sub_id(); ++sub) {
        const db::GridCell& cell = grid.At(sub, id);
        if (cell.defined) out[cell.name] = Placing{true, group.repeats(), cell.repeats()};
      }
    }
  }
  return out;
}

// The key columns, and the stored order, which numbers rows in the database and is no leaf.
bool IsKey(const std::string& column) {
  return column == "ID" || column == "Version" || column == "S_Num" || column == "SS_Num" ||
         db::SameName(column, db::kStoredOrder);
}

// A null number counts as 1, so a row without S_Num loads as own 1.
int Number(const db::Value& value) { return value ? std::stoi(*value) : 1; }

}  // namespace

R2Case LoadCase(db::Database& db, const std::string& id, const std::string& version) {
  R2Case r2;
  for (const auto& [table, placing] : Placings(db)) {
    db.RequireTable(table);
    // Rows come back ordered by Seq_Num, so each table's list keeps stored order.
    auto rows = db.Query("SELECT * FROM " + db::Database::Quote(table) +
                             " WHERE ID = ? AND Version = ? ORDER BY Seq_Num",
                         {id, version});
    for (const db::Row& stored : rows) {
      R2Row row;
      // E.g. a row with S_Num 2 and SS_Num 3, in a second-level table under a repeating group,
      // loads as parent 2, own 3; elsewhere S_Num alone becomes own.
      if (placing.second_level && placing.parent_repeats) {
        row.parent = Number(stored.Get("S_Num"));
        row.own = Number(stored.Get("SS_Num"));
      } else {
        row.own = Number(stored.Get("S_Num"));
      }
      for (size_t i = 0; i < stored.size(); ++i) {
        // Keys and null cells are left out, so a null column never appears as a leaf.
        if (!IsKey(stored.name(i)) && stored[i]) row.Set(stored.name(i), *stored[i]);
      }
      r2.tables[table].push_back(std::move(row));
    }
  }
  return r2;
}

void StoreCase(db::Database& db, const R2Case& r2, const std::string& id,
               const std::string& version) {
  auto placings = Placings(db);
  for (const auto& [table, rows] : r2.tables) {
    auto found = placings.find(table);
    if (found == placings.end()) {
      db.RequireTable(table);  // names the table; a table outside the definitions is refused
      throw DataError(error_code::kBadDefinition, "no element definition for the table", table);
    }
    const Placing& placing = found->second;
    for (const R2Row& row : rows) {
      if (row.leaves.empty()) continue;  // the R2 import stores no row without a value
      std::vector<std::pair<std::string, db::Param>> cells{{"ID", id}, {"Version", version}};
      std::optional<int64_t> s_num, ss_num;
      // Mirrors LoadCase: a non-repeating child of a repeating group stores only S_Num, and a
      // non-repeating table outside that case stores neither number.
      if (placing.second_level && placing.parent_repeats) {
        s_num = row.parent;
        if (placing.repeats) ss_num = row.own;
      } else if (placing.repeats) {
        s_num = row.own;
      }
      if (s_num) cells.emplace_back("S_Num", *s_num);
      if (ss_num) cells.emplace_back("SS_Num", *ss_num);
      for (const auto& [leaf, value] : row.leaves) cells.emplace_back(leaf, value);
      db.InsertRow(table, cells);
    }
  }
}

bool HasKeptTable(db::Database& db) { return db.HasTable(kKeptTable); }

void StoreKept(db::Database& db, const std::vector<KeptItem>& kept, const std::string& id,
               const std::string& version) {
  // S_Num counts the items from 1 in their list order.
  int64_t number = 0;
  for (const KeptItem& item : kept) {
    db.InsertRow(kKeptTable, {{"ID", id},
                              {"Version", version},
                              {"S_Num", ++number},
                              {"item", item.item},
                              {"location", item.location},
                              {"value", item.value}});
  }
}

std::vector<KeptItem> LoadKept(db::Database& db, const std::string& id,
                               const std::string& version) {
  std::vector<KeptItem> out;
  // A database without the kept table gives an empty list rather than an error.
  if (!HasKeptTable(db)) return out;
  // A database made before the kept items had a stored order holds them numbered by S_Num.
  const std::string order = db.HasColumn(kKeptTable, db::kStoredOrder) ? db::kStoredOrder : "S_Num";
  for (const db::Row& row : db.Query("SELECT item, location, value FROM " +
                                         db::Database::Quote(kKeptTable) +
                                         " WHERE ID = ? AND Version = ? ORDER BY " + order,
                                     {id, version})) {
    out.push_back({row.Text("item"), row.Text("location"), row.Text("value")});
  }
  return out;
}

}  // namespace corvane::r3

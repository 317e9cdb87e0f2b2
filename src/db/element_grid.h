#pragma once

#include <optional>
#include <string>
#include <vector>

#include "db/database.h"

namespace corvane::db {

// One definition of an element definition table, with the working counter of the job.
struct GridCell {
  bool defined = false;
  std::string name;
  int rank = 0;
  std::optional<int64_t> plural;
  // `check` of the ICSR definitions or `addition` of the J-item definitions.
  Value marker;
  int counter = 0;

  bool repeats() const { return plural == 1; }
};

// The definitions of one table indexed by (Sub_ID, ID), spanning 0 to the largest of each,
// each largest at least 1. Cells without a definition are empty (not defined).
class ElementGrid {
 public:
  // Loads "TC_elements" or "TC_MHLW_elements" (the table must exist).
  static ElementGrid Load(Database& db, const std::string& definition_table);

  int max_id() const { return max_id_; }
  int max_sub_id() const { return max_sub_id_; }
  GridCell& At(int sub_id, int id);
  const GridCell& At(int sub_id, int id) const;
  // The first-level definition of a group.
  const GridCell& Group(int id) const { return At(0, id); }

 private:
  int max_id_ = 1;
  int max_sub_id_ = 1;
  std::vector<GridCell> cells_;  // row-major by Sub_ID
};

inline constexpr const char* kIcsrDefinitions = "TC_elements";
inline constexpr const char* kMhlwDefinitions = "TC_MHLW_elements";

}  // namespace corvane::db

#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane::r3 {

// One occurrence of an R2 group element: its leaf values and where it stands. `parent` is the
// occurrence number of the enclosing repeated element (1 where there is none) and `own` its
// occurrence number inside that element; the store turns them into S_Num and SS_Num the way
// the element definitions say.
struct R2Row {
  int parent = 1;
  int own = 1;
  std::vector<std::pair<std::string, std::string>> leaves;

  // The value of a leaf, or empty.
  const std::string& Get(std::string_view leaf) const;
  bool Has(std::string_view leaf) const { return !Get(leaf).empty(); }
  // Sets a leaf; an empty value is not stored, as the R2 import stores no empty leaf.
  void Set(const std::string& leaf, const std::string& value);
};

// The R2 content of one case: rows by case table (the R2 group name), J-item tables included.
struct R2Case {
  std::map<std::string, std::vector<R2Row>> tables;

  R2Row& Add(const std::string& table, int parent = 1, int own = 1);
  // The rows of a table, or none.
  const std::vector<R2Row>& Rows(const std::string& table) const;
  // The first row of a table, or an empty row.
  const R2Row& First(const std::string& table) const;
  // The rows of a table that stand inside occurrence `parent` of their enclosing element.
  std::vector<const R2Row*> Inside(const std::string& table, int parent) const;
};

// An R3 item that has no R2 column, kept so that an R3 export writes it back: its item number
// (as far as known), where it stood (an anchor such as "reaction[2]") and the XML it held.
struct KeptItem {
  std::string item;
  std::string location;
  std::string value;
  bool operator==(const KeptItem&) const = default;
};

}  // namespace corvane::r3

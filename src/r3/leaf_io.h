#pragma once

#include <libxml/tree.h>

#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "r3/mapping.h"
#include "r3/out_tree.h"
#include "r3/r2_case.h"

namespace corvane::r3 {

// What a reading took from the message: elements whose content became R2 values, and the
// elements below which everything not taken is kept as an R3-only item.
struct ReadState {
  std::unordered_set<const xmlNode*> taken;
  std::vector<std::pair<xmlNode*, std::string>> anchors;

  void Anchor(xmlNode* node, std::string location) { anchors.emplace_back(node, location); }
  void Take(const xmlNode* node) {
    if (node) taken.insert(node);
  }
};

// The leaves of R2 rows that a writing took, as a flag per leaf of each row: the rows stay
// unchanged while a case is written, so a leaf is known by its place in its row.
class TakenLeaves {
 public:
  using Leaf = std::pair<const R2Row*, std::string_view>;  // a row and a leaf name
  // Marks the leaf at `place` in the row's leaves.
  void Mark(const R2Row& row, size_t place);
  void emplace(const R2Row* row, std::string_view leaf);
  void erase(const Leaf& leaf);
  size_t count(const Leaf& leaf) const;

 private:
  std::unordered_map<const R2Row*, std::vector<bool>> rows_;
};

// What a writing took from the R2 rows, so that the rest can be named as not carried.
struct WriteState {
  TakenLeaves taken;

  // Leaves a row lacks that reading the message back gives it (the format code of a date,
  // from its digits); named as not carried too, since the row does not come back as it was.
  std::set<std::pair<const R2Row*, std::string_view>> filled;

  // The R3 form of a stored value (entity references resolved), marking the leaf as carried.
  std::string Take(const R2Row& row, const std::string& leaf);
  // Marks a date's format code as carried when it is the one the date's digits give: R3 keeps
  // the precision in the digits only. `format_leaf` must outlive the state (a literal).
  void TakeFormat(const R2Row& row, std::string_view format_leaf, const std::string& date,
                  size_t max_digits = 14);
};

void ReadLeaves(xmlNode* anchor, std::span<const LeafMap> leaves, R2Row& row, ReadState& state);
void WriteLeaves(OutNode* anchor, std::span<const LeafMap> leaves, const R2Row& row,
                 WriteState& state);

// The elements of a repeated group below `parent`, in order.
std::vector<xmlNode*> GroupNodes(xmlNode* parent, const GroupMap& group);
std::vector<OutNode*> GroupNodes(OutNode* parent, const GroupMap& group);
// Reads each element of the group as one row inside occurrence `parent_occurrence`; returns
// the elements read, in row order.
std::vector<xmlNode*> ReadGroup(xmlNode* parent, const GroupMap& group, int parent_occurrence,
                                const std::string& location, R2Case& r2, ReadState& state);
// Writes each row of `rows` as a new element of the group; returns the elements made.
std::vector<OutNode*> WriteGroup(OutNode* parent, const GroupMap& group,
                                 const std::vector<const R2Row*>& rows, WriteState& state);

}  // namespace corvane::r3

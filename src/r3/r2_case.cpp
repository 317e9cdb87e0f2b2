/*
 * Keeps a case's R2 rows by table name in a map, each row holding its leaves as an ordered list of
 * name and value pairs. Lookups that miss return references to empty objects at namespace scope,
 * so callers need no checks.
 */
#include "r3/r2_case.h"

namespace corvane::r3 {

namespace {
const std::string kEmpty;
const std::vector<R2Row> kNoRows;
const R2Row kNoRow;
}  // namespace

// Linear search that returns the first leaf with this name.
const std::string& R2Row::Get(std::string_view leaf) const {
  for (const auto& [name, value] : leaves) {
    if (name == leaf) return value;
  }
  return kEmpty;
}

// An empty value returns early, so Set never clears a leaf that is already stored.
void R2Row::Set(const std::string& leaf, const std::string& value) {
  if (value.empty()) return;
  for (auto& [name, old] : leaves) {
    if (name == leaf) {
      old = value;
      return;
    }
  }
  leaves.emplace_back(leaf, value);
}

// The reference points into the table's vector, so a later Add to the same table can invalidate
// it.
R2Row& R2Case::Add(const std::string& table, int parent, int own) {
  auto& rows = tables[table];
  rows.push_back(R2Row{parent, own, {}});
  return rows.back();
}

const std::vector<R2Row>& R2Case::Rows(const std::string& table) const {
  auto found = tables.find(table);
  return found == tables.end() ? kNoRows : found->second;
}

const R2Row& R2Case::First(const std::string& table) const {
  const auto& rows = Rows(table);
  return rows.empty() ? kNoRow : rows.front();
}

// The pointers point into the table's vector and stay valid only until rows are added to it.
std::vector<const R2Row*> R2Case::Inside(const std::string& table, int parent) const {
  std::vector<const R2Row*> out;
  for (const auto& row : Rows(table)) {
    if (row.parent == parent) out.push_back(&row);
  }
  return out;
}

}  // namespace corvane::r3

/*
 * Helpers for the R3 tests: reading sample messages from the real-data directory, a sorted text
 * dump of an R2 case that can leave named leaves out, and a renumbering of rows by position as R3
 * numbers them.
 */
#include "r3_support.h"

#include <algorithm>
#include <map>

#include "support/require.h"
#include "support/test_support.h"

namespace corvane::r3::test {

std::string R3Message(const std::string& name) {
  std::string real = corvane::test::RealDataDir();
  // An empty result means no real-data directory; callers then return before parsing.
  return real.empty() ? "" : corvane::test::ReadBytes(real + "/r3/" + name);
}

std::string DumpCarried(const R2Case& r2, const std::vector<std::string>& not_carried) {
  std::string out;
  for (const auto& [table, rows] : r2.tables) {
    for (const R2Row& row : rows) {
      // One line per row, "table parent.own" followed by leaf=value pairs; a row whose leaves are
      // all skipped gives no line.
      std::string line = table + " " + std::to_string(row.parent) + "." + std::to_string(row.own);
      bool any = false;
      auto leaves = row.leaves;  // compared by value, whatever order the columns came in
      std::sort(leaves.begin(), leaves.end());
      for (const auto& [leaf, value] : leaves) {
        std::string name = table + "/" + leaf;
        // Names in not_carried have the form "table/leaf".
        if (std::find(not_carried.begin(), not_carried.end(), name) != not_carried.end()) continue;
        line += " " + leaf + "=" + value;
        any = true;
      }
      if (any) out += line + "\n";
    }
  }
  return out;
}

// Drugs get positions 1..n in stored order; rows of the three drug child tables take their drug's
// new number (or keep theirs if it is unknown), and each non-drug row's own number restarts from 1
// for each parent. Drugs 1 and 3 become 1 and 2, and a substance under drug 3 becomes 2.1.
R2Case Renumbered(const R2Case& r2) {
  R2Case out = r2;
  std::map<int, int> drugs;  // stored number -> position
  int position = 0;
  for (R2Row& drug : out.tables["drug"]) {
    drugs[drug.own] = ++position;
    drug.own = position;
  }
  for (auto& [table, rows] : out.tables) {
    bool in_drug = table == "activesubstance" || table == "drugreactionrelatedness" ||
                   table == "drugrecurrence";
    if (table == "drug") continue;
    std::map<int, int> count;  // parent -> rows so far
    for (R2Row& row : rows) {
      if (in_drug) row.parent = drugs.count(row.parent) ? drugs[row.parent] : row.parent;
      row.own = ++count[row.parent];
    }
  }
  return out;
}

std::string Dump(const R2Case& r2) { return DumpCarried(r2, {}); }

}  // namespace corvane::r3::test

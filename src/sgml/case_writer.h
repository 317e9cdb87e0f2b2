#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/case_key.h"
#include "db/database.h"
#include "sgml/element_text.h"

namespace corvane::sgml {

// The case key every stored row carries.
using CaseKey = corvane::CaseKey;

// Where a failed run stood: the group in hand and the element it looked at last.
struct FailingSpot {
  std::string group;
  std::string element;
};

// A leaf column of a case table with the tags that hold its value in a message.
struct Leaf {
  std::string name;
  std::string start_tag;
  std::string end_tag;
};

// Stores element texts as rows of their case tables. The leaves of a table are its columns
// other than the keys, found by their exact names; every value is a bound parameter.
class CaseWriter {
 public:
  CaseWriter(db::Database& db, CaseKey key, FailingSpot& spot);

  // The leaf columns of a table in table order. Throws when the table does not exist.
  const std::vector<Leaf>& LeavesOf(const std::string& table);

  // Removes the leaves of `table` that stand empty in `text`; true when one has a value.
  bool DropEmptyLeaves(const std::string& table, std::string& text);

  // Stores the first value of each leaf of `table` found in `text` as one row and removes those
  // elements from the text, so that what remains is what the row did not take. On the server the
  // row may be held back and sent with the next ones; its failure then comes from a later call as
  // db::HeldBackFailure, which no caller words as the failure of its own element.
  void WriteRow(const std::string& table, std::string& text, std::optional<int> s_num,
                std::optional<int> ss_num);

  // Stores the rows held back; throws db::HeldBackFailure when one of them fails.
  void Flush();

 private:
  // Locates a leaf in the text; throws when its start tag stands without an end tag.
  std::optional<ElementSpan> Locate(const std::string& text, const Leaf& leaf);

  // What is known of one table: its leaves, and the INSERT text for each set of columns a row
  // has filled, made (and its names checked) the first time that set occurs.
  struct Table {
    std::vector<Leaf> leaves;
    std::unordered_map<std::string, std::string> inserts;  // by the shape of the row
  };

  Table& TableOf(const std::string& table);
  const std::string& InsertFor(const std::string& table, Table& known, int keys);

  db::Database& db_;
  CaseKey key_;
  FailingSpot& spot_;
  std::unordered_map<std::string, Table> tables_;
  // Reused for every row: the key columns and leaves it fills (a byte each), and its values.
  std::string shape_;
  std::vector<size_t> filled_;
  db::Params params_;
};

}  // namespace corvane::sgml

/*
 * Counts the leaf values of a real message that the case tables can hold, parsing the message with
 * libxml2, and separately counts the non-key values the case tables hold. Counter carries the
 * database, the case-table names read from TC_elements and three tallies through one recursive
 * Walk. Walk hands each leaf under a case table to Count.
 */
#include "real_message_values.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <set>

namespace corvane::sgml::test {
namespace {

std::string Name(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

bool IsBlank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Text, comment and other non-element children do not count, so an element holding only text is a
// leaf.
bool HasElementChild(const xmlNode* node) {
  for (auto* child = node->children; child; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) return true;
  }
  return false;
}

std::set<std::string> CaseTables(db::Database& db) {
  std::set<std::string> tables;
  for (const auto& row : db.Query("SELECT name FROM TC_elements")) tables.insert(row.Text("name"));
  return tables;
}

struct Counter {
  db::Database& db;
  std::set<std::string> tables;
  int header = 0;
  int others = 0;
  int reports = 0;

  // `table` is the nearest enclosing element that is a case table: the import finds a leaf in
  // the text of that element, also inside a wrapper element it has no table for.
  void Walk(const xmlNode* node, const xmlNode* table) {
    // This is set before the children are visited, so each leaf sees the innermost case table
    // above it.
    if (node->type == XML_ELEMENT_NODE && tables.count(Name(node))) table = node;
    for (auto* child = node->children; child; child = child->next) {
      if (child->type != XML_ELEMENT_NODE) continue;
      if (Name(child) == "safetyreport") ++reports;
      // An element with element children is walked into, and its own text is never counted.
      if (HasElementChild(child)) {
        Walk(child, table);
      } else if (table) {
        Count(table, child);
      }
    }
  }

  void Count(const xmlNode* parent, const xmlNode* leaf) {
    xmlChar* content = xmlNodeGetContent(leaf);
    const std::string text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    if (IsBlank(text)) return;
    const auto& columns = db.Columns(Name(parent));
    // The column name must match the leaf's name exactly, as std::find compares whole strings.
    if (std::find(columns.begin(), columns.end(), Name(leaf)) == columns.end()) return;
    (Name(parent) == "ichicsrmessageheader" ? header : others)++;
  }
};

}  // namespace

int ValuesWithAColumn(const std::string& message_file, db::Database& db) {
  xmlDocPtr doc = xmlReadFile(message_file.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR);
  if (!doc) return -1;
  Counter counter{db, CaseTables(db)};
  counter.Walk(reinterpret_cast<xmlNode*>(doc), nullptr);
  xmlFreeDoc(doc);
  // With 3 header values, 10 others and 2 reports this gives 10 + 3 * 2 = 16; with no report the
  // header still counts once.
  return counter.others + counter.header * std::max(counter.reports, 1);
}

int StoredValues(db::Database& db) {
  int values = 0;
  for (const auto& table : CaseTables(db)) {
    for (const auto& row : db.Query("SELECT * FROM " + db::Database::Quote(table))) {
      for (size_t i = 0; i < row.size(); ++i) {
        const auto& column = row.name(i);
        // ID, Version, S_Num, SS_Num and the stored-order column are skipped, matched by
        // db::SameName rather than ==.
        if (db::SameName(column, "ID") || db::SameName(column, "Version") ||
            db::SameName(column, "S_Num") || db::SameName(column, "SS_Num") ||
            db::SameName(column, db::kStoredOrder)) {
          continue;
        }
        if (row[i]) ++values;
      }
    }
  }
  return values;
}

}  // namespace corvane::sgml::test

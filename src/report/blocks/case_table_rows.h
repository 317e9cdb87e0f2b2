#pragma once

// The rows of the case tables that several blocks of one report read. A large case holds
// thousands of reactions and drugs, and each block reading them again for itself was most of
// a report's work: here each table is read once, when first asked for, with every column those
// blocks show, in the order they list the rows (occurrence number, then stored order), and the
// blocks share the rows.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.h"
#include "report/blocks/blocks.h"
#include "report/blocks/code_texts.h"

namespace corvane::report {

class CaseTableRows {
 public:
  CaseTableRows(db::Database& db, std::string id, std::string version);
  CaseTableRows(const CaseTableRows&) = delete;
  CaseTableRows& operator=(const CaseTableRows&) = delete;

  db::Database& db() const { return db_; }
  const std::string& id() const { return id_; }
  const std::string& version() const { return version_; }

  // The case's reactions: what the reaction table, the reaction lists and the MedDRA versions
  // read.
  const std::vector<db::Row>& Reactions();
  // The case's drugs: what the drug table, the first drug, the evaluation rows and the MedDRA
  // versions read.
  const std::vector<db::Row>& Drugs();
  // The names of every drug's active substances.
  OccurrenceColumn& ActiveSubstances() { return active_substances_; }
  // The code texts and date forms of the report.
  CodeTexts& codes() { return codes_; }

  // The rows of `table` when it is one of the tables held here (read now if need be), else
  // nullptr.
  const std::vector<db::Row>* Held(std::string_view table);

 private:
  const std::vector<db::Row>& Read(std::optional<std::vector<db::Row>>& rows, const char* sql);

  db::Database& db_;
  std::string id_;
  std::string version_;
  std::optional<std::vector<db::Row>> reactions_;
  std::optional<std::vector<db::Row>> drugs_;
  OccurrenceColumn active_substances_;
  CodeTexts codes_;
};

}  // namespace corvane::report

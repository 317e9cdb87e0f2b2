#pragma once

// The building blocks of the report pages: code lookup, date formatting, joiners and the
// section builders. Each takes the job's open database; ids and versions are the case key.
//
// Every text returned here is ready to be written into a page: each stored value in it has
// its "<" and ">" escaped (EscapeAngles), including a code that a lookup returns for want of
// a text. Escaping an escaped value again changes nothing; the markup these blocks make must
// not be escaped.
// Data anomalies come back as marker texts; only database failures (a missing table, say)
// throw.

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/database.h"

namespace corvane::report {

std::string LookupCodeText(db::Database& db, const std::string& element, const std::string& code,
                           const std::string& kind, int output_type);
std::string LookupMhlwCodeText(db::Database& db, const std::string& element,
                               const std::string& code, const std::string& class_name);

std::string FormatDateValue(db::Database& db, const std::string& date_element,
                            const std::string& format_element, const std::string& value,
                            const std::string& code, const std::string& style);

std::string JoinFieldValues(db::Database& db, const std::string& table, const std::string& column,
                            const std::string& id, const std::string& version);
class CaseTableRows;
// JoinFieldValues over the rows a report holds of `table`, when it holds them.
std::string JoinFieldValues(CaseTableRows& rows, const std::string& table,
                            const std::string& column);
std::string JoinFieldPairs(db::Database& db, const std::string& table, const std::string& column1,
                           const std::string& column2, const std::string& id,
                           const std::string& version);
std::string JoinFieldValuesOrUnknown(db::Database& db, const std::string& table,
                                     const std::string& column, const std::string& id,
                                     const std::string& version, int number);
std::string JoinFieldLines(db::Database& db, const std::string& table, const std::string& column,
                           const std::string& id, const std::string& version, int number);
std::string LineBreaksToHtml(const std::string& text);

// One column of a second-level table over every occurrence of a case, read in one statement
// when first asked for, so that a builder joining it for each of thousands of parent rows runs
// one statement instead of one per row. For each occurrence number it gives exactly what
// JoinFieldValuesOrUnknown and JoinFieldLines give.
class OccurrenceColumn {
 public:
  OccurrenceColumn(db::Database& db, std::string table, std::string column, std::string id,
                   std::string version);
  OccurrenceColumn(const OccurrenceColumn&) = delete;
  OccurrenceColumn& operator=(const OccurrenceColumn&) = delete;

  std::string JoinValuesOrUnknown(int number);
  std::string JoinLines(int number);

 private:
  std::vector<db::Row> ReadRows();
  std::span<const db::Value* const> ValuesOf(int number);

  db::Database& db_;
  std::string table_;
  std::string column_;
  std::string id_;
  std::string version_;
  bool read_ = false;
  // The rows read, the values of every occurrence in them, each occurrence's in their
  // second-level order, and where each occurrence's values lie: [begin, end) by number.
  std::vector<db::Row> rows_;
  std::vector<const db::Value*> values_;
  std::unordered_map<int64_t, std::pair<size_t, size_t>> ranges_;
};

// Each builder over the case's rows is also offered over rows a report shares between its
// blocks (CaseTableRows); the two give the same text.
std::string BuildReactionTable(db::Database& db, const std::string& id, const std::string& version,
                               int output_type);
std::string BuildReactionTable(CaseTableRows& rows, int output_type);
std::string BuildDrugTable(db::Database& db, const std::string& id, const std::string& version,
                           int output_type);
std::string BuildDrugTable(CaseTableRows& rows, int output_type);
std::string BuildMedicalHistoryRows(db::Database& db, const std::string& id,
                                    const std::string& version, const std::string& history_text);
std::string BuildMedicalHistoryRows(CaseTableRows& rows, const std::string& history_text);
std::string BuildPastDrugRows(db::Database& db, const std::string& id, const std::string& version);
std::string BuildPastDrugRows(CaseTableRows& rows);
std::string BuildParentMedicalHistoryRows(db::Database& db, const std::string& id,
                                          const std::string& version);
std::string BuildParentPastDrugRows(db::Database& db, const std::string& id,
                                    const std::string& version);
std::string BuildTestResultTable(db::Database& db, const std::string& id,
                                 const std::string& version, int output_type);
std::string BuildDrugEvaluationRows(db::Database& db, const std::string& id,
                                    const std::string& version, int output_type);
std::string BuildDrugEvaluationRows(CaseTableRows& rows, int output_type);
std::string BuildRelatednessRows(db::Database& db, const std::string& id,
                                 const std::string& version);
std::string BuildRelatednessRows(CaseTableRows& rows);
std::string ListMeddraVersions(db::Database& db, const std::string& id, const std::string& version,
                               int selector);
std::string ListMeddraVersions(CaseTableRows& rows, int selector);

// A stored value made safe for a page: "<" and ">" become "&lt;" and "&gt;". Stored text keeps
// its SGML entity references, so "&" is left alone.
std::string EscapeAngles(const std::string& text);

}  // namespace corvane::report

/*
 * Builds the HTML table of a case's reactions: a fixed heading, then one row for each reaction row
 * that CaseTableRows yields, then the closing tag. Each row is appended to one growing string, and
 * its cells come from the term, coded and measured helpers in the order of the heading's columns.
 * The database overload makes its own CaseTableRows for this single table; the other overload
 * reuses the rows and code texts a caller already holds.
 */
#include "report/blocks/blocks.h"
#include "report/blocks/case_table_rows.h"
#include "report/blocks/cells.h"

namespace corvane::report {
namespace {

using cells::CodeText;
using cells::Convert;
using cells::kCrLf;
using cells::kEmptyCell;
using cells::MeasuredCell;
using cells::Safe;
using cells::Td;

// The title spans nine columns and nine header cells follow, so every row must give exactly nine
// cells in the same order: highlight, PT, LLT, duration, start date, end date, both intervals,
// outcome.
constexpr char kHeading[] =
    "<!--副作用／有害事象-->"
    "<TABLE cellpadding=0 cellspacing=0 width='100%' style='border-collapse:collapse'>"
    "<TR BGCOLOR='D3D3D3' ALIGN=CENTER><TD COLSPAN=9>副作用／有害事象</TD></TR>"
    "<TR ALIGN=CENTER><TD>重要性</TD>"
    "<TD>副作用/有害事象名<BR>(MedDRA-PT)</TD>"
    "<TD>副作用/有害事象名<BR>(MedDRA-LLT)</TD>"
    "<TD>持続期間</TD><TD>発現日</TD><TD>終了日</TD>"
    "<TD>投与開始から<BR>発現までの<BR>時間間隔</TD>"
    "<TD>最終投与から<BR>発現までの<BR>時間間隔</TD>"
    "<TD>転帰</TD></TR>";

// The reported term stands in for a missing preferred term.
std::string TermCell(const db::Row& row) {
  // Both values are read through their column names, and whichever is used is escaped before it
  // enters the cell.
  const auto& preferred = ReactionColumn("reactionmeddrapt").Of(row);
  const auto& reported = ReactionColumn("primarysourcereaction").Of(row);
  if (preferred) return Td(EscapeAngles(*preferred));
  if (reported) return Td(EscapeAngles(*reported));
  return kEmptyCell;
}

// A Null code gives the empty cell with no lookup; otherwise the column name, the code, the
// "ICSR_CODE" table, the output type and the conversion rule all go to CodeText.
std::string CodedCell(CodeTexts& codes, const db::Row& row, ReactionColumn column, int output_type,
                      Convert convert) {
  const auto& code = column.Of(row);
  if (!code) return kEmptyCell;
  return Td(CodeText(codes, column.name(), *code, "ICSR_CODE", output_type, convert));
}

// The value and its unit are passed with both column names; the style letter is "L" for the
// duration and "S" for the dates and intervals.
std::string Measured(CodeTexts& codes, const db::Row& row, ReactionColumn value,
                     ReactionColumn unit, const char* style) {
  return MeasuredCell(codes, value.Of(row), unit.Of(row), value.name(), unit.name(), style);
}

// The row goes straight onto the table: a large case has thousands.
void AppendReactionRow(CodeTexts& codes, const db::Row& row, int output_type, std::string& html) {
  html += "<TR ALIGN=CENTER>";
  // The highlight is text in the print output too: a printed form shows no bare codes.
  html += CodedCell(codes, row, "termhighlighted", output_type, Convert::kInModes1And2);
  html += TermCell(row);
  const auto& llt = ReactionColumn("reactionmeddrallt").Of(row);
  // A Null LLT gives the empty cell, like any other missing cell, so the row keeps its nine
  // columns.
  html += llt ? Td(Safe(llt)) : kEmptyCell;
  html += Measured(codes, row, "reactionduration", "reactiondurationunit", "L");
  html += Measured(codes, row, "reactionstartdate", "reactionstartdateformat", "S");
  html += Measured(codes, row, "reactionenddate", "reactionenddateformat", "S");
  html += Measured(codes, row, "reactionfirsttime", "reactionfirsttimeunit", "S");
  html += Measured(codes, row, "reactionlasttime", "reactionlasttimeunit", "S");
  html += CodedCell(codes, row, "reactionoutcome", output_type, Convert::kInModes1And2);
  html += "</TR>";
  html += kCrLf;
}

}  // namespace

// A caller that builds several blocks of one case can pass a shared CaseTableRows to the other
// overload instead.
std::string BuildReactionTable(db::Database& db, const std::string& id, const std::string& version,
                               int output_type) {
  CaseTableRows rows(db, id, version);
  return BuildReactionTable(rows, output_type);
}

std::string BuildReactionTable(CaseTableRows& rows, int output_type) {
  // The heading and every body row end with a CRLF, so each table row sits on its own line of the
  // page.
  std::string html = std::string(kHeading) + kCrLf;
  for (const auto& row : rows.Reactions()) AppendReactionRow(rows.codes(), row, output_type, html);
  html += kCrLf;
  html += "</TABLE>";
  html += kCrLf;
  return html;
}

}  // namespace corvane::report

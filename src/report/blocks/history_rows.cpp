/*
 * Builds the rows of four history tables: patient and parent medical history, and patient and
 * parent past drug therapy. A HistoryTable names each table's columns, so one set of cell helpers
 * serves all four. The patient's rows come from CaseTableRows; the parent's are queried here by
 * case id and version, ordered by S_Num and Seq_Num. Dates are formatted through FormatDateValue
 * with no CodeTexts cache, so each date looks up its form anew.
 */
#include "report/blocks/blocks.h"
#include "report/blocks/case_table_rows.h"
#include "report/blocks/cells.h"

namespace corvane::report {
namespace {

using cells::kCrLf;
using cells::kEmptyCell;
using cells::Td;

// The columns of one history table; the builders differ only in these and in the continuing
// and closing cells.
struct HistoryTable {
  const char* query;  // nullptr for the patient's tables, which the report holds
  const char* name;
  const char* start;
  const char* start_format;
  const char* end;
  const char* end_format;
  const char* continuing;  // medical histories only
  const char* text;        // comment, or the indication of a past drug
  const char* last;        // the reaction of a past drug; nullptr for a medical history
};

constexpr HistoryTable kPatientHistory{nullptr,
                                       "patientepisodename",
                                       "patientmedicalstartdate",
                                       "patientmedicalstartdateformat",
                                       "patientmedicalenddate",
                                       "patientmedicalenddateformat",
                                       "patientmedicalcontinue",
                                       "patientmedicalcomment",
                                       nullptr};

constexpr HistoryTable kParentHistory{
    "SELECT parentmedicalepisodename, parentmedicalstartdate, parentmedicalstartdateformat, "
    "parentmedicalcontinue, parentmedicalenddate, parentmedicalenddateformat, "
    "parentmedicalcomment FROM parentmedicalhistoryepisode WHERE ID = ? AND Version = ? "
    "ORDER BY S_Num, Seq_Num",
    "parentmedicalepisodename",
    "parentmedicalstartdate",
    "parentmedicalstartdateformat",
    "parentmedicalenddate",
    "parentmedicalenddateformat",
    "parentmedicalcontinue",
    "parentmedicalcomment",
    nullptr};

constexpr HistoryTable kPatientPastDrugs{nullptr,
                                         "patientdrugname",
                                         "patientdrugstartdate",
                                         "patientdrugstartdateformat",
                                         "patientdrugenddate",
                                         "patientdrugenddateformat",
                                         nullptr,
                                         "patientdrugindication",
                                         "patientdrugreaction"};

constexpr HistoryTable kParentPastDrugs{
    "SELECT parentdrugname, parentdrugstartdate, parentdrugstartdateformat, parentdrugenddate, "
    "parentdrugenddateformat, parentdrugindication, parentdrugreaction FROM "
    "parentpastdrugtherapy WHERE ID = ? AND Version = ? ORDER BY S_Num, Seq_Num",
    "parentdrugname",
    "parentdrugstartdate",
    "parentdrugstartdateformat",
    "parentdrugenddate",
    "parentdrugenddateformat",
    nullptr,
    "parentdrugindication",
    "parentdrugreaction"};

std::string TextCell(const db::Value& value) {
  // A Null value gives the empty cell; stored text is escaped before it goes in.
  return value ? Td(EscapeAngles(*value)) : kEmptyCell;
}

std::string NameCell(const db::Row& row, const HistoryTable& table) {
  // Opens the row; every builder closes it with </TR> and a line break.
  return "<TR>" + TextCell(row.Get(table.name));
}

// A date is centred; a date without its format is the fixed error cell of the format column.
std::string DateCell(db::Database& db, const db::Row& row, const char* date_column,
                     const char* format_column) {
  const auto& date = row.Get(date_column);
  const auto& format = row.Get(format_column);
  // A Null date gives the empty cell even when a format is stored; a date without its format
  // shows, for example, parentmedicalenddateformat Error.
  if (!date) return kEmptyCell;
  if (!format) return "<TD ALIGN=CENTER>" + std::string(format_column) + " Error</TD>";
  return "<TD ALIGN=CENTER>" +
         FormatDateValue(db, date_column, format_column, *date, *format, "S") + "</TD>";
}

// Continuing (1) and unknown (3) say so whatever end date is stored; otherwise the end date
// shows, and without one, stopped (2) or the empty cell of the table. A code outside the list
// is taken as no code, so the row keeps its cells.
std::string ContinuingCell(db::Database& db, const db::Row& row, const HistoryTable& table,
                           const std::string& empty_cell) {
  // Code 2 with an end date stored shows the end date, since the end date is tested before the
  // stopped code; code 1 shows continuing even then.
  const std::string code = row.Text(table.continuing);
  if (code == "1") return "<TD ALIGN=CENTER>継続中</TD>";
  if (code == "3") return "<TD ALIGN=CENTER>不明</TD>";
  if (!row.IsNull(table.end)) return DateCell(db, row, table.end, table.end_format);
  if (code == "2") return "<TD ALIGN=CENTER>中止</TD>";
  // The patient table passes the plain empty cell, the parent table a centred empty one.
  return empty_cell;
}

std::vector<db::Row> Rows(db::Database& db, const HistoryTable& table, const std::string& id,
                          const std::string& version) {
  // table.query must be set: only the parent tables, which have a query, reach this.
  return db.Query(table.query, {id, version});
}

std::string PastDrugRows(db::Database& db, const HistoryTable& table,
                         const std::vector<db::Row>& rows) {
  std::string html;
  for (const auto& row : rows) {
    html += NameCell(row, table) + DateCell(db, row, table.start, table.start_format);
    html += row.IsNull(table.end) ? kEmptyCell : DateCell(db, row, table.end, table.end_format);
    // The indication and then the drug's reaction close the row; table.last must be set, as it is
    // in both past drug tables.
    html += TextCell(row.Get(table.text)) + TextCell(row.Get(table.last)) + "</TR>" + kCrLf;
  }
  return html;
}

}  // namespace

std::string BuildMedicalHistoryRows(db::Database& db, const std::string& id,
                                    const std::string& version, const std::string& history_text) {
  CaseTableRows rows(db, id, version);
  // Builds its own CaseTableRows; the second overload takes rows already held.
  return BuildMedicalHistoryRows(rows, history_text);
}

std::string BuildMedicalHistoryRows(CaseTableRows& held, const std::string& history_text) {
  auto& db = held.db();
  const auto& rows = held.MedicalHistory();
  // With no episodes a single row still carries the free-text history in the fifth cell, so the
  // table keeps its shape.
  if (rows.empty()) {
    return "<TR><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD><TD VALIGN=TOP>" +
           history_text + "</TD></TR>" + kCrLf;
  }
  std::string html;
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& row = rows[i];
    const auto& table = kPatientHistory;
    html += NameCell(row, table) + DateCell(db, row, table.start, table.start_format);
    html += ContinuingCell(db, row, table, kEmptyCell) + TextCell(row.Get(table.text));
    // The free-text history stands once beside all the episodes.
    if (i == 0) {
      // With three episodes the first row carries ROWSPAN=3, and rows two and three have four
      // cells each.
      html +=
          "<TD VALIGN=TOP ROWSPAN=" + std::to_string(rows.size()) + ">" + history_text + "</TD>";
    }
    // std::string is needed because two character arrays cannot be added with +.
    html += std::string("</TR>") + kCrLf;
  }
  return html;
}

std::string BuildParentMedicalHistoryRows(db::Database& db, const std::string& id,
                                          const std::string& version) {
  const auto& table = kParentHistory;
  std::string html;
  for (const auto& row : Rows(db, table, id, version)) {
    html += NameCell(row, table) + DateCell(db, row, table.start, table.start_format);
    // As in the patient rows, the end date shows only through the continuing cell; unlike them, no
    // free-text cell follows, so parent rows have four cells.
    html += ContinuingCell(db, row, table, "<TD ALIGN=CENTER></TD>");
    html += TextCell(row.Get(table.text)) + "</TR>" + kCrLf;
  }
  return html;
}

std::string BuildPastDrugRows(db::Database& db, const std::string& id, const std::string& version) {
  CaseTableRows rows(db, id, version);
  return BuildPastDrugRows(rows);
}

std::string BuildPastDrugRows(CaseTableRows& rows) {
  // Patient past drugs come from the held rows instead of a query, as kPatientPastDrugs has no
  // query.
  return PastDrugRows(rows.db(), kPatientPastDrugs, rows.PastDrugs());
}

std::string BuildParentPastDrugRows(db::Database& db, const std::string& id,
                                    const std::string& version) {
  // Parent past drugs have no held rows, so they are queried here on each call.
  return PastDrugRows(db, kParentPastDrugs, Rows(db, kParentPastDrugs, id, version));
}

}  // namespace corvane::report

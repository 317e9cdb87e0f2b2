/*
 * Builds two sets of table rows for drugs whose characterization is 1 or 3: evaluation rows with
 * country, trade name, substances, action taken, period, start and last periods, rechallenge and
 * recurrence, and relatedness rows with one line per assessment. Both walk CaseTableRows::Drugs in
 * stored order and skip the other drugs. Lines from second-level tables come from JoinFieldLines,
 * keyed by the drug's occurrence number; a drug without one gets empty cells there.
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
using cells::OccurrenceNumber;
using cells::Td;
using cells::TradeNameCell;

// Only suspect (1) and interacting (3) drugs are evaluated.
bool IsEvaluated(const db::Row& drug) {
  const auto& characterization = DrugColumn("drugcharacterization").Of(drug);
  // A Null characterization is not evaluated, so such a drug gets no row in either set.
  return characterization && (*characterization == "1" || *characterization == "3");
}

// The lines of one column over a drug's rows of a second-level table; a drug without an
// occurrence number has none.
std::string DrugLines(db::Database& db, const db::Row& drug, const std::string& table,
                      const std::string& column, const std::string& id,
                      const std::string& version) {
  const auto number = OccurrenceNumber(DrugColumn("S_Num").Of(drug));
  return number ? JoinFieldLines(db, table, column, id, version, *number) : "";
}

class EvaluationRow {
 public:
  EvaluationRow(CaseTableRows& rows, const db::Row& row, int output_type)
      : rows_(rows), codes_(rows.codes()), row_(row), output_type_(output_type) {}

  std::string Html() const {
    const auto number = OccurrenceNumber(Get("S_Num"));
    // Substance names are joined as lines here; a missing number or an empty join gives a
    // left-aligned empty cell.
    const std::string substances = number ? rows_.ActiveSubstances().JoinLines(*number) : "";
    const std::string recurred = DrugLines(rows_.db(), row_, "drugrecurrence", "drugrecuraction",
                                           rows_.id(), rows_.version());
    // Each row has ten cells: PeriodCells gives two cells, or one spanning two when neither date
    // is stored.
    std::string html = "<TR ALIGN=CENTER VALIGN=TOP>" + CountryCell() +
                       TradeNameCell(Get("medicinalproduct"), Get("drugbatchnumb"));
    html += substances.empty() ? "<TD ALIGN=LEFT>&nbsp;</TD>"
                               : "<TD ALIGN=LEFT>" + substances + "</TD>";
    html += ActionCell() + PeriodCells();
    html += Measured("drugstartperiod", "drugstartperiodunit");
    html += Measured("druglastperiod", "druglastperiodunit");
    html += RechallengeCell();
    // The recurrence actions, one line per drugrecurrence row, fill the last cell.
    html += (recurred.empty() ? kEmptyCell : Td(recurred)) + "</TR>" + kCrLf;
    return html;
  }

 private:
  const db::Value& Get(DrugColumn column) const { return column.Of(row_); }

  std::string Measured(DrugColumn value, DrugColumn unit) const {
    return MeasuredCell(codes_, Get(value), Get(unit), value.name(), unit.name(), "S");
  }

  std::string Country(DrugColumn column) const {
    // Dereferences the stored code, so it is called only for a column already checked to be
    // non-Null.
    return CodeText(codes_, column.name(), *Get(column), "ISO3166", output_type_,
                    Convert::kInModes1And2);
  }

  // The country of authorisation goes in parentheses under the country the drug came from.
  std::string CountryCell() const {
    if (!Get("obtaindrugcountry")) return kEmptyCell;
    if (!Get("drugauthorizationcountry")) return Td(Country("obtaindrugcountry"));
    return Td(Country("obtaindrugcountry") + "<BR>(" + Country("drugauthorizationcountry") + ")");
  }

  std::string ActionCell() const {
    const auto& code = Get("actiondrug");
    if (!code) return kEmptyCell;
    return Td(
        CodeText(codes_, "actiondrug", *code, "ICSR_CODE", output_type_, Convert::kInModes1And2));
  }

  // The duration of treatment shows only when neither date is stored.
  std::string PeriodCells() const {
    const bool start = Get("drugstartdate").has_value();
    const bool end = Get("drugenddate").has_value();
    const std::string end_cell = end ? Measured("drugenddate", "drugenddateformat") : Td("-");
    // With a start date the end cell is the end date or -; with only an end date the start cell is
    // -.
    if (start) return StartCell() + end_cell;
    if (end) return Td("-") + end_cell;
    const auto& duration = Get("drugtreatmentduration");
    const auto& unit = Get("drugtreatmentdurationunit");
    // Neither date nor a duration gives one empty cell spanning both columns.
    if (!duration) return "<TD COLSPAN=2>&nbsp;</TD>";
    if (!unit) return "<TD COLSPAN=2>投与期間：drugtreatmentdurationunit Error</TD>";
    // The duration goes through the date forms with its unit code, so a unit code starting with 8
    // shows the value with the form as its suffix.
    return "<TD COLSPAN=2>投与期間：" +
           codes_.FormatDate("drugtreatmentduration", "drugtreatmentdurationunit", *duration, *unit,
                             "S") +
           "</TD>";
  }

  std::string StartCell() const {
    const auto& format = Get("drugstartdateformat");
    if (!format) return Td("drugstartdateformat Error");
    // Reads drugstartdate unchecked: PeriodCells calls this only when that date is stored.
    return Td(codes_.FormatDate("drugstartdate", "drugstartdateformat", *Get("drugstartdate"),
                                *format, "S"));
  }

  // Whether the reaction recurred is shown as text in every mode.
  std::string RechallengeCell() const {
    const auto& code = Get("drugrecurreadministration");
    if (!code) return kEmptyCell;
    // kAlways makes this cell text in every mode, unlike the other code cells of the row.
    return Td(CodeText(codes_, "drugrecurreadministration", *code, "ICSR_CODE", output_type_,
                       Convert::kAlways));
  }

  CaseTableRows& rows_;
  CodeTexts& codes_;
  const db::Row& row_;
  int output_type_;
};

}  // namespace

std::string BuildDrugEvaluationRows(db::Database& db, const std::string& id,
                                    const std::string& version, int output_type) {
  CaseTableRows rows(db, id, version);
  return BuildDrugEvaluationRows(rows, output_type);
}

std::string BuildDrugEvaluationRows(CaseTableRows& rows, int output_type) {
  std::string html;
  for (const auto& row : rows.Drugs()) {
    if (IsEvaluated(row)) html += EvaluationRow(rows, row, output_type).Html();
  }
  return html;
}

// One line per relatedness row in each of the four assessment cells: the joiner reads a
// drug's rows in one fixed order, so line k of every cell is the k-th assessment.
std::string BuildRelatednessRows(db::Database& db, const std::string& id,
                                 const std::string& version) {
  CaseTableRows rows(db, id, version);
  return BuildRelatednessRows(rows);
}

std::string BuildRelatednessRows(CaseTableRows& rows) {
  std::string html;
  for (const auto& drug : rows.Drugs()) {
    if (!IsEvaluated(drug)) continue;
    // Each call runs its own JoinFieldLines over the drug's relatedness rows for one column.
    const auto lines = [&](const char* column) {
      return DrugLines(rows.db(), drug, "drugreactionrelatedness", column, rows.id(),
                       rows.version());
    };
    const std::string assessed = lines("drugreactionasses");
    html += "<TR ALIGN=CENTER VALIGN=TOP>";
    // The assessment column is left aligned; the three after it are centred like the row.
    html +=
        assessed.empty() ? "<TD ALIGN=LEFT>&nbsp;</TD>" : "<TD ALIGN=LEFT>" + assessed + "</TD>";
    for (const char* column : {"drugassessmentsource", "drugassessmentmethod", "drugresult"}) {
      const std::string text = lines(column);
      html += text.empty() ? kEmptyCell : Td(text);
    }
    const auto& additional = DrugColumn("drugadditional").Of(drug);
    // The drug's additional information ends the row as its fifth cell.
    html += (additional ? Td(EscapeAngles(*additional)) : kEmptyCell) + "</TR>" + kCrLf;
  }
  return html;
}

}  // namespace corvane::report

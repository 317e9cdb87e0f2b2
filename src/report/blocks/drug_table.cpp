/*
 * Builds the drug information table: a fixed ten-column heading, then one row per drug from
 * CaseTableRows::Drugs in the order given. Each row is drawn by a short-lived DrugRow that reads
 * columns through DrugColumn, turns codes into text through the shared CodeTexts of the
 * CaseTableRows, and takes substance names from the active-substance occurrence column by the
 * drug's occurrence number. The cells of a row must keep the heading's order and count.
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

// The dose and period headings each span two cells of the second heading row, so each drug row
// must give ten cells.
constexpr char kHeading[] =
    "<!--医薬品情報-->\r\n"
    "<TABLE cellpadding=0 cellspacing=0 width='100%' style='border-collapse:collapse'>\r\n"
    "<TR BGCOLOR='D3D3D3' ALIGN=CENTER><TD COLSPAN=10>医薬品情報</TD></TR>\r\n"
    "<TR ALIGN=CENTER><TD ROWSPAN=2>販売名</TD><TD ROWSPAN=2>一般的名称</TD>"
    "<TD ROWSPAN=2>被疑薬</TD><TD ROWSPAN=2>経路</TD><TD ROWSPAN=2>剤型</TD>"
    "<TD COLSPAN=2>投与量</TD><TD COLSPAN=2>投与期間</TD>"
    "<TD ROWSPAN=2>医薬品使用理由</TD></TR>\r\n"
    "<TR ALIGN=CENTER><TD>1回投与量</TD><TD>回数</TD><TD>開始日</TD><TD>終了日</TD></TR>\r\n";

class DrugRow {
 public:
  DrugRow(CodeTexts& codes, const db::Row& row, OccurrenceColumn& substances, int output_type)
      : codes_(codes), row_(row), substances_(substances), output_type_(output_type) {}

  // The row goes straight onto the table: a large case has thousands.
  void AppendTo(std::string& html) const {
    html += "<TR ALIGN=CENTER>";
    // Nine entries make ten cells because DoseCells gives two, or one spanning two; the elements
    // of a braced list are built left to right, so the lookups run in column order.
    for (const auto& cell : {TradeNameCell(Get("medicinalproduct"), Get("drugbatchnumb")),
                             SubstanceCell(), CharacterizationCell(), RouteCell(), FormCell(),
                             DoseCells(), StartCell(), EndCell(), IndicationCell()}) {
      html += cell;
    }
    // No closing tag here: IndicationCell ends the row with </TR>.
    html += kCrLf;
  }

 private:
  const db::Value& Get(DrugColumn column) const { return column.Of(row_); }

  std::string Measured(DrugColumn value, DrugColumn unit) const {
    return MeasuredCell(codes_, Get(value), Get(unit), value.name(), unit.name(), "S");
  }

  std::string SubstanceCell() const {
    const auto number = OccurrenceNumber(Get("S_Num"));
    // A drug with no occurrence number has no substances and gets the empty cell.
    const std::string names = number ? substances_.JoinValuesOrUnknown(*number) : "";
    return names.empty() ? kEmptyCell : Td(names);
  }

  std::string CharacterizationCell() const {
    const auto& code = Get("drugcharacterization");
    if (!code) return kEmptyCell;
    return Td(CodeText(codes_, "drugcharacterization", *code, "ICSR_CODE", output_type_,
                       Convert::kInModes1And2));
  }

  // The parent's route stands in when the drug's own route is not given.
  std::string RouteCell() const {
    // The element passed on is the name of the column actually read, so the code's text is looked
    // up under that element.
    const DrugColumn column = Get("drugadministrationroute") ? DrugColumn("drugadministrationroute")
                                                             : DrugColumn("drugparadministration");
    const auto& code = Get(column);
    if (!code) return kEmptyCell;
    return Td(
        CodeText(codes_, column.name(), *code, "route", output_type_, Convert::kInModes1And2));
  }

  std::string FormCell() const {
    const auto& code = Get("drugdosageform");
    if (!code) return kEmptyCell;
    // Text in the print output too: a printed form shows no bare codes.
    return Td(
        CodeText(codes_, "drugdosageform", *code, "form", output_type_, Convert::kInModes1And2));
  }

  // Without a structured dose the free-text dosage fills both dose columns.
  std::string DoseCells() const {
    const auto& number = Get("drugstructuredosagenumb");
    const auto& unit = Get("drugstructuredosageunit");
    if (!number || !unit) {
      const auto& text = Get("drugdosagetext");
      // The single cell spanning two stands in for both the dose and the frequency cell, keeping
      // the row at ten cells.
      return text ? "<TD COLSPAN=2>" + EscapeAngles(*text) + "</TD>" : "<TD COLSPAN=2>&nbsp;</TD>";
    }
    // Modes 1 and 2 put the unit's text straight after the number; other modes put the stored unit
    // after a blank, as in "10 mg".
    const bool converted = output_type_ == 1 || output_type_ == 2;
    const std::string unit_text =
        converted ? codes_.Lookup("drugstructuredosageunit", *unit, "unit", output_type_)
                  : " " + EscapeAngles(*unit);
    return Td(EscapeAngles(*number) + unit_text) + FrequencyCell();
  }

  // A unit number of 1 goes without saying: three doses a day, but one dose every 2 weeks.
  std::string FrequencyCell() const {
    const auto& doses = Get("drugseparatedosagenumb");
    const auto& units = Get("drugintervaldosageunitnumb");
    const auto& definition = Get("drugintervaldosagedefinition");
    if (!doses) return kEmptyCell;
    const std::string per = "×" + EscapeAngles(*doses) + "/";
    // A unit number without its unit shows as it stands, in every mode.
    const std::string interval = definition
                                     ? CodeText(codes_, "drugintervaldosagedefinition", *definition,
                                                "ICSR_CODE", output_type_, Convert::kInModes1And2)
                                     : "";
    // With doses 3, unit number 2 and an interval code, the cell is ×3/2 followed by the interval
    // text; a unit number of 1 or none leaves the number out, and then only an interval code gives
    // any text.
    if (units && *units != "1") return Td(per + EscapeAngles(*units) + interval);
    if (!definition) return kEmptyCell;
    return Td(per + interval);
  }

  std::string StartCell() const {
    const auto& date = Get("drugstartdate");
    // With no start date but a duration, the cell holds the period heading, because EndCell shows
    // the duration.
    if (!date) return Get("drugtreatmentduration") ? Td("投与期間") : Td("-");
    const auto& format = Get("drugstartdateformat");
    // A date without its format shows the format column's name with an error mark instead of a
    // date.
    if (!format) return Td("drugstartdateformat Error");
    return Td(codes_.FormatDate("drugstartdate", "drugstartdateformat", *date, *format, "S"));
  }

  // Without an end date the duration of treatment takes the cell.
  std::string EndCell() const {
    // The end date's format column takes the unit's place, so MeasuredCell formats the date with
    // that format.
    if (Get("drugenddate")) return Measured("drugenddate", "drugenddateformat");
    if (Get("drugtreatmentduration")) {
      return Measured("drugtreatmentduration", "drugtreatmentdurationunit");
    }
    return Td("-");
  }

  std::string IndicationCell() const {
    const auto& indication = Get("drugindication");
    return (indication ? Td(EscapeAngles(*indication)) : kEmptyCell) + "</TR>";
  }

  CodeTexts& codes_;
  const db::Row& row_;
  OccurrenceColumn& substances_;
  int output_type_;
};

}  // namespace

std::string BuildDrugTable(db::Database& db, const std::string& id, const std::string& version,
                           int output_type) {
  CaseTableRows rows(db, id, version);
  // Builds its own CaseTableRows for this one table; the other overload takes rows the caller
  // already holds.
  return BuildDrugTable(rows, output_type);
}

std::string BuildDrugTable(CaseTableRows& rows, int output_type) {
  std::string html = kHeading;
  for (const auto& row : rows.Drugs()) {
    DrugRow(rows.codes(), row, rows.ActiveSubstances(), output_type).AppendTo(html);
  }
  html += "</TABLE>";
  return html;
}

}  // namespace corvane::report

// The first drug, the study outline rows of the trial title pages, and the drug evaluation and
// reaction tables.

#include <string>

#include "report/blocks/blocks.h"
#include "report/forms/report_data_steps.h"

namespace corvane::report::gather {
namespace {

// Used when the drug table is not loaded whole. It reads only the first row of occurrence 1, by
// Seq_Num, with the columns the first-drug items need.
constexpr const char* kFirstDrugQuery =
    "SELECT medicinalproduct, drugbatchnumb, drugindication, drugauthorizationnumb, "
    "drugauthorizationcountry, reactiongestationperiod, reactiongestationperiodunit "
    "FROM drug WHERE ID = ? AND Version = ? AND S_Num = 1 ORDER BY Seq_Num LIMIT 1";

// Every study outline row, by occurrence then sequence. This order is the row order on the cover.
constexpr const char* kStudyQuery =
    "SELECT mhlwindicationforstudy, mhlwphaseofstudies, mhlwnumbofptundertreatment "
    "FROM mhlwabstractofstudy WHERE ID = ? AND Version = ? ORDER BY S_Num, Seq_Num";

// With no stored country, the result is the number alone. Otherwise it is the number, a full-width
// space and the country name in parentheses.
std::string ApprovalNumber(const ItemRules& rules, const std::string& number,
                           const db::Value& country) {
  if (!country) return ItemRules::Raw(number);
  return ItemRules::Raw(number) + "　(" + rules.Country("drugauthorizationcountry", *country) + ")";
}

// The two heading rows: the domestic-drug cell spans the outline rows and both headings.
std::string StudyHeadingRows(size_t count, const ReportData& data) {
  // The first cell spans both heading rows plus every outline row, and the "治験の概要" cell spans the
  // second heading and the outline rows. With three rows that gives ROWSPAN=5 and ROWSPAN=4. The
  // two rows are joined by CR LF inside one line.
  return "<TR ALIGN=CENTER HEIGHT=30><TD VALIGN=CENTER ROWSPAN=" + std::to_string(count + 2) +
         "><FONT SIZE=-1>国<BR>内<BR>治<BR>験<BR>薬</FONT></TD><TD ALIGN=LEFT><FONT SIZE=-1>"
         "未承認/既承認</FONT></TD><TD COLSPAN=4 ALIGN=LEFT><FONT SIZE=-1>新医薬品の区分　" +
         data.NewDrugClass + "（医薬品販売名：" + data.MedicinalProduct +
         "）</FONT></TD></TR>\r\n"
         "<TR ALIGN=CENTER><TD ROWSPAN=" +
         std::to_string(count + 1) +
         " ALIGN=LEFT><FONT SIZE=-1>治験の概要</FONT></TD><TD class=x81 COLSPAN=2><FONT "
         "SIZE=-1>対象疾患</FONT></TD><TD class=x82><FONT SIZE=-1>開発相</FONT></TD><TD "
         "class=x83><FONT SIZE=-1>投薬中の症例の<BR>有無</FONT></TD></TR>";
}

// One outline row; the last row closes the dotted grid with solid bottom borders.
std::string StudyRow(const ItemRules& rules, const db::Row& row, bool last) {
  // The last row uses x84 to x86 (piece 5, solid bottom borders); the others use x87 to x89 (piece
  // 6, dotted). The cover therefore needs style pieces 5 and 6.
  const char* classes[] = {last ? "x84" : "x87", last ? "x85" : "x88", last ? "x86" : "x89"};
  const auto& indication = row.Get("mhlwindicationforstudy");
  const auto& phase = row.Get("mhlwphaseofstudies");
  const auto& patients = row.Get("mhlwnumbofptundertreatment");
  // A column with no stored value is written as "&nbsp;" so its cell is not empty.
  return std::string("<TR ALIGN=CENTER HEIGHT=30><TD COLSPAN=2 class=") + classes[0] +
         "><FONT SIZE=-1>" + (indication ? ItemRules::Raw(*indication) : "&nbsp;") +
         "</FONT></TD><TD class=" + classes[1] + "><FONT SIZE=-1>" +
         (phase ? rules.Coded("mhlwphaseofstudies", *phase) : "&nbsp;") +
         "</FONT></TD><TD class=" + classes[2] + "><FONT SIZE=-1>" +
         (patients ? rules.Coded("mhlwnumbofptundertreatment", *patients) : "&nbsp;") +
         "</FONT></TD></TR>";
}

// The first row of occurrence 1: the drug rows come in occurrence, then stored, order.
const db::Row* FirstDrugRow(const std::vector<db::Row>& drugs) {
  // Returns the first row whose S_Num is "1". With none, the caller leaves the first-drug items
  // empty.
  for (const auto& row : drugs) {
    if (DrugColumn("S_Num").Of(row) == "1") return &row;
  }
  return nullptr;
}

// ActiveSubstance comes from the loaded table when tables are whole, and otherwise from a query of
// its own.
void SetFirstDrugItems(const ItemRules& rules, const db::Row& row, ReportData& data) {
  SetIfStored(data.MedicinalProduct, row, "medicinalproduct", ItemRules::Raw);
  SetIfStored(data.BatchNumber, row, "drugbatchnumb", ItemRules::Raw);
  data.ActiveSubstance =
      rules.WholeTables()
          ? rules.rows().ActiveSubstances().JoinValuesOrUnknown(1)
          : JoinFieldValuesOrUnknown(rules.db(), "activesubstance", "activesubstancename",
                                     rules.id(), rules.version(), 1);
  SetIfStored(data.DrugIndication, row, "drugindication", ItemRules::Raw);
  // The approval number is paired with the country stored on the same drug row.
  SetIfStored(data.ApprovalNumber, row, "drugauthorizationnumb", [&](const std::string& number) {
    return ApprovalNumber(rules, number, row.Get("drugauthorizationcountry"));
  });
  data.ReactionGestationPeriod =
      rules.DateOrMarker(row, "reactiongestationperiod", "reactiongestationperiodunit", "S");
}

}  // namespace

// A report of the case sections holds every drug row already; the other families read only
// the one they show.
void GatherFirstDrug(const ItemRules& rules, ReportData& data) {
  // With the whole tables loaded, the row is taken from memory; otherwise one row is queried.
  if (rules.WholeTables()) {
    if (const auto* row = FirstDrugRow(rules.rows().Drugs())) SetFirstDrugItems(rules, *row, data);
    return;
  }
  const auto rows = rules.db().Query(kFirstDrugQuery, rules.Key());
  if (!rows.empty()) SetFirstDrugItems(rules, rows.front(), data);
}

void GatherStudy(const ItemRules& rules, ReportData& data) {
  // Runs for every scope. StudyHeadingRows reads NewDrugClass and MedicinalProduct, so this step
  // must follow the administration and first-drug steps.
  const auto rows = rules.db().Query(kStudyQuery, rules.Key());
  // With no outline rows, StudyRows stays empty.
  if (!rows.empty()) {
    std::string text = StudyHeadingRows(rows.size(), data);
    for (size_t i = 0; i < rows.size(); ++i) {
      // i + 1 == rows.size() marks the last row, which gets the solid bottom borders.
      text += StudyRow(rules, rows[i], i + 1 == rows.size());
    }
    data.StudyRows = std::move(text);
  }
}

void GatherEvaluation(const ItemRules& rules, ReportData& data) {
  // All three tables are built from the rows already loaded, rendered for the run's output mode
  // where a mode is passed.
  data.DrugEvaluationRows = BuildDrugEvaluationRows(rules.rows(), rules.output_type());
  data.RelatednessRows = BuildRelatednessRows(rules.rows());
  data.ReactionTable = BuildReactionTable(rules.rows(), rules.output_type());
}

}  // namespace corvane::report::gather

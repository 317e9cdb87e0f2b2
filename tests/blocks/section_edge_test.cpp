/*
 * Checks the edges of the section builders that render a case's tables as HTML rows. A case
 * without rows is built from the shared fixture database and must give bare frames. Each other
 * case uses a fresh default database holding only the rows OneCase inserts for case (E, 1).
 * Between() cuts the builder's output down to the row under test by skipping a fixed number of
 * line ends and a fixed tail, and the row is compared whole. The cases cover dates without
 * formats, values without units, coded cells per mode and the cells that replace one another.
 */
#include <gtest/gtest.h>

#include <optional>

#include "case_fixture.h"
#include "report/blocks/blocks.h"

namespace corvane::report {
namespace {

using Cells = std::vector<std::pair<std::string, db::Param>>;

// A default case database holding only the rows a test inserts for the case (E, 1).
class OneCase {
 public:
  // The default database supplies the code tables, so codes such as reaction outcome 1 or unit 003
  // resolve to the texts expected below.
  OneCase() : db_(test::MakeDefaultDatabase(dir_.File("corvane.db"))) {}
  db::Database& db() { return db_; }
  // Every row gets the key of case (E, 1) and an occurrence number, 1 unless given.
  void Insert(const std::string& table, Cells cells, int s_num = 1) {
    cells.insert(cells.begin(), {{"ID", "E"}, {"Version", "1"}, {"S_Num", s_num}});
    db_.InsertRow(table, cells);
  }

 private:
  test::TempDir dir_;
  db::Database db_;
};

// The text between the `skip`-th line end and the last `tail_size` characters.
std::string Between(const std::string& html, int skip, size_t tail_size) {
  // Each CR LF found moves the start past its two characters. The output needs at least `skip`
  // line ends before the start of the row.
  size_t start = 0;
  for (int i = 0; i < skip; ++i) start = html.find("\r\n", start) + 2;
  // The length drops the tail as well. For the reaction table, skip 1 passes the heading's line
  // end and the tail of 12 is "\r\n</TABLE>\r\n", leaving the single row with its own "\r\n".
  return html.substr(start, html.size() - tail_size - start);
}

// The nine-column reaction heading holds no line end, so the first CR LF in the output ends it.
const std::string kReactionHeading =
    "<!--副作用／有害事象-->"
    "<TABLE cellpadding=0 cellspacing=0 width='100%' style='border-collapse:collapse'>"
    "<TR BGCOLOR='D3D3D3' ALIGN=CENTER><TD COLSPAN=9>副作用／有害事象</TD></TR><TR ALIGN=CENTER>"
    "<TD>重要性</TD><TD>副作用/有害事象名<BR>(MedDRA-PT)</TD><TD>副作用/有害事象名<BR>"
    "(MedDRA-LLT)</TD><TD>持続期間</TD><TD>発現日</TD><TD>終了日</TD><TD>投与開始から<BR>"
    "発現までの<BR>時間間隔</TD><TD>最終投与から<BR>発現までの<BR>時間間隔</TD><TD>転帰</TD></TR>";

// The ten-column drug heading spans two header rows and ends in its fifth line end. Skipping 5
// therefore reaches the first drug row, and the tail of 8 is "</TABLE>".
const std::string kDrugHeading =
    "<!--医薬品情報-->\r\n"
    "<TABLE cellpadding=0 cellspacing=0 width='100%' style='border-collapse:collapse'>\r\n"
    "<TR BGCOLOR='D3D3D3' ALIGN=CENTER><TD COLSPAN=10>医薬品情報</TD></TR>\r\n<TR ALIGN=CENTER>"
    "<TD ROWSPAN=2>販売名</TD><TD ROWSPAN=2>一般的名称</TD><TD ROWSPAN=2>被疑薬</TD><TD ROWSPAN=2>"
    "経路</TD><TD ROWSPAN=2>剤型</TD><TD COLSPAN=2>投与量</TD><TD COLSPAN=2>投与期間</TD>"
    "<TD ROWSPAN=2>医薬品使用理由</TD></TR>\r\n<TR ALIGN=CENTER><TD>1回投与量</TD><TD>回数</TD><TD>"
    "開始日</TD><TD>終了日</TD></TR>\r\n";

// Reaction and drug tables keep their headings, and the test result table keeps its header row and
// closes with "</Table>" as written. Medical history still gives one row of &nbsp; cells carrying
// the given text, without ROWSPAN. The other five builders give "".
TEST(SectionEdges, ACaseWithoutRowsGivesTheBareFrames) {
  auto& db = test::CaseFixture::Db();
  EXPECT_EQ(BuildReactionTable(db, "NONE", "1", 2), kReactionHeading + "\r\n\r\n</TABLE>\r\n");
  EXPECT_EQ(BuildDrugTable(db, "NONE", "1", 2), kDrugHeading + "</TABLE>");
  EXPECT_EQ(BuildTestResultTable(db, "NONE", "1", 2),
            "<!--検査の結果-->\r\n"
            "<TABLE cellpadding=0 cellspacing=0 style='border-collapse:collapse'><TR ALIGN=CENTER>"
            "<TD>検査</TD><TD>単位</TD><TD>正常範<BR>囲低値</TD><TD>正常範<BR>囲高値</TD></TR>\r\n"
            "</Table>");
  EXPECT_EQ(BuildMedicalHistoryRows(db, "NONE", "1", ""),
            "<TR><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD><TD VALIGN=TOP></TD>"
            "</TR>\r\n");
  // The extra text goes into the last cell as given; its <BR> is not escaped.
  EXPECT_EQ(BuildMedicalHistoryRows(db, "NONE", "1", "a<BR>b"),
            "<TR><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD><TD VALIGN=TOP>a<BR>"
            "b</TD></TR>\r\n");
  EXPECT_EQ(BuildParentMedicalHistoryRows(db, "NONE", "1"), "");
  EXPECT_EQ(BuildPastDrugRows(db, "NONE", "1"), "");
  EXPECT_EQ(BuildParentPastDrugRows(db, "NONE", "1"), "");
  EXPECT_EQ(BuildDrugEvaluationRows(db, "NONE", "1", 2), "");
  EXPECT_EQ(BuildRelatednessRows(db, "NONE", "1"), "");
}

// A value whose unit or format column is empty puts "<unit column> Error" in its own cell. The
// other cells stay &nbsp;, so the row still has nine cells. The mode here is 1.
TEST(SectionEdges, AValueWithoutItsUnitGivesTheUnitsErrorCellAndTheRowKeepsNineCells) {
  struct Case {
    const char* value_column;
    const char* unit_column;
    const char* cells_4_to_8;
  } cases[] = {
      {"reactionduration", "reactiondurationunit",
       "<TD>reactiondurationunit Error</TD><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>"
       "&nbsp;</TD>"},
      {"reactionstartdate", "reactionstartdateformat",
       "<TD>&nbsp;</TD><TD>reactionstartdateformat Error</TD><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>"
       "&nbsp;</TD>"},
      {"reactionenddate", "reactionenddateformat",
       "<TD>&nbsp;</TD><TD>&nbsp;</TD><TD>reactionenddateformat Error</TD><TD>&nbsp;</TD><TD>"
       "&nbsp;</TD>"},
      {"reactionfirsttime", "reactionfirsttimeunit",
       "<TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>reactionfirsttimeunit Error</TD><TD>"
       "&nbsp;</TD>"},
      {"reactionlasttime", "reactionlasttimeunit",
       "<TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>"
       "reactionlasttimeunit Error</TD>"},
  };
  for (const auto& c : cases) {
    // A fresh database per case, so the reaction table holds exactly the one row being checked.
    OneCase one;
    one.Insert("reaction", {{c.value_column, "3"}});
    EXPECT_EQ(Between(BuildReactionTable(one.db(), "E", "1", 1), 1, 12),
              std::string("<TR ALIGN=CENTER><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD>") +
                  c.cells_4_to_8 + "<TD>&nbsp;</TD></TR>\r\n")
        << c.value_column;
  }
}

// Column 2 shows the PT when stored and falls back to the reporter's wording otherwise. Cells 1
// and 9 are coded: modes 1 and 2 give the texts, mode 0 the bare codes, and a code without a row
// is bare in mode 2 but gets " Error" in mode 1.
TEST(SectionEdges, ReactionTermFallbackAndCodedCellsPerMode) {
  struct Case {
    Cells cells;
    int mode;
    const char* cells_1_to_3;
    const char* cell_9;
  } cases[] = {
      {{{"primarysourcereaction", "頭痛がした"}},
       2,
       "<TD>&nbsp;</TD><TD>頭痛がした</TD><TD>&nbsp;</TD>",
       "<TD>&nbsp;</TD>"},
      {{{"primarysourcereaction", "頭痛がした"}, {"reactionmeddrapt", "頭痛"}},
       2,
       "<TD>&nbsp;</TD><TD>頭痛</TD><TD>&nbsp;</TD>",
       "<TD>&nbsp;</TD>"},
      // Both coded cells are text in modes 1 and 2: the print output shows no bare codes.
      {{{"termhighlighted", "3"}, {"reactionoutcome", "1"}},
       2,
       "<TD>報告者が強調（重篤）</TD><TD>&nbsp;</TD><TD>&nbsp;</TD>",
       "<TD>回復</TD>"},
      // A code the table lacks is printed bare, without the mark of the code-check output.
      {{{"termhighlighted", "7"}, {"reactionoutcome", "7"}},
       2,
       "<TD>7</TD><TD>&nbsp;</TD><TD>&nbsp;</TD>",
       "<TD>7</TD>"},
      {{{"termhighlighted", "3"}, {"reactionoutcome", "1"}},
       1,
       "<TD>報告者が強調（重篤）</TD><TD>&nbsp;</TD><TD>&nbsp;</TD>",
       "<TD>回復</TD>"},
      {{{"termhighlighted", "3"}, {"reactionoutcome", "1"}},
       0,
       "<TD>3</TD><TD>&nbsp;</TD><TD>&nbsp;</TD>",
       "<TD>1</TD>"},
      {{{"termhighlighted", "7"}, {"reactionoutcome", "7"}},
       1,
       "<TD>7 Error</TD><TD>&nbsp;</TD><TD>&nbsp;</TD>",
       "<TD>7 Error</TD>"},
  };
  for (const auto& c : cases) {
    OneCase one;
    one.Insert("reaction", c.cells);
    EXPECT_EQ(Between(BuildReactionTable(one.db(), "E", "1", c.mode), 1, 12),
              std::string("<TR ALIGN=CENTER>") + c.cells_1_to_3 +
                  "<TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD>" +
                  c.cell_9 + "</TR>\r\n")
        << c.cells_1_to_3 << " mode " << c.mode;
  }
}

// Cells 6 to 9 are dose, frequency, start and end. Free text wins over a structured dose and spans
// both dose cells. The frequency is "×" with the separate number, "/", the unit number when it is
// not 1, and the interval text (the code in mode 0). For example, 3 with 1 and 804 gives "×3/日",
// and without an interval definition the frequency cell stays &nbsp;. Missing dates show "-".
TEST(SectionEdges, DrugDoseFrequencyAndPeriodCells) {
  struct Case {
    Cells cells;
    int mode;
    const char* cells_6_to_9;
  } cases[] = {
      // Free-text dosage spans both dose columns, so the row still covers ten columns.
      {{{"drugdosagetext", "適宜"}}, 2, "<TD COLSPAN=2>適宜</TD><TD>-</TD><TD>-</TD>"},
      {{{"drugstructuredosagenumb", "5"}, {"drugdosagetext", "適宜"}},
       2,
       "<TD COLSPAN=2>適宜</TD><TD>-</TD><TD>-</TD>"},
      {{{"drugstructuredosagenumb", "5"}, {"drugstructuredosageunit", "003"}},
       2,
       "<TD>5mg</TD><TD>&nbsp;</TD><TD>-</TD><TD>-</TD>"},
      {{{"drugstructuredosagenumb", "5"}, {"drugstructuredosageunit", "003"}},
       0,
       "<TD>5 003</TD><TD>&nbsp;</TD><TD>-</TD><TD>-</TD>"},
      // A unit number of 1 is left out; another number stands before the interval.
      {{{"drugstructuredosagenumb", "5"},
        {"drugstructuredosageunit", "003"},
        {"drugseparatedosagenumb", "3"},
        {"drugintervaldosageunitnumb", "1"},
        {"drugintervaldosagedefinition", "804"}},
       2,
       "<TD>5mg</TD><TD>×3/日</TD><TD>-</TD><TD>-</TD>"},
      {{{"drugstructuredosagenumb", "5"},
        {"drugstructuredosageunit", "003"},
        {"drugseparatedosagenumb", "1"},
        {"drugintervaldosageunitnumb", "2"},
        {"drugintervaldosagedefinition", "803"}},
       1,
       "<TD>5mg</TD><TD>×1/2週</TD><TD>-</TD><TD>-</TD>"},
      {{{"drugstructuredosagenumb", "5"},
        {"drugstructuredosageunit", "003"},
        {"drugseparatedosagenumb", "3"},
        {"drugintervaldosagedefinition", "804"}},
       0,
       "<TD>5 003</TD><TD>×3/804</TD><TD>-</TD><TD>-</TD>"},
      {{{"drugstructuredosagenumb", "5"},
        {"drugstructuredosageunit", "003"},
        {"drugseparatedosagenumb", "3"}},
       2,
       "<TD>5mg</TD><TD>&nbsp;</TD><TD>-</TD><TD>-</TD>"},
      // A unit number without its unit shows as it stands in every mode.
      {{{"drugstructuredosagenumb", "5"},
        {"drugstructuredosageunit", "003"},
        {"drugseparatedosagenumb", "3"},
        {"drugintervaldosageunitnumb", "2"}},
       2,
       "<TD>5mg</TD><TD>×3/2</TD><TD>-</TD><TD>-</TD>"},
      // Without a start date the duration takes the end date's cell, unless an end date is
      // stored.
      {{{"drugtreatmentduration", "10"}, {"drugtreatmentdurationunit", "804"}},
       2,
       "<TD COLSPAN=2>&nbsp;</TD><TD>投与期間</TD><TD>10日</TD>"},
      {{{"drugtreatmentduration", "10"},
        {"drugtreatmentdurationunit", "804"},
        {"drugenddate", "20041010"},
        {"drugenddateformat", "102"}},
       2,
       "<TD COLSPAN=2>&nbsp;</TD><TD>投与期間</TD><TD>04/10/10</TD>"},
      {{{"drugstartdate", "20041001"}},
       2,
       "<TD COLSPAN=2>&nbsp;</TD><TD>drugstartdateformat Error</TD><TD>-</TD>"},
      {{{"drugenddate", "20041010"}},
       2,
       "<TD COLSPAN=2>&nbsp;</TD><TD>-</TD><TD>drugenddateformat Error</TD>"},
  };
  for (const auto& c : cases) {
    OneCase one;
    one.Insert("drug", c.cells);
    // Skip 5 passes the drug heading and tail 8 drops "</TABLE>", leaving the one drug row.
    EXPECT_EQ(Between(BuildDrugTable(one.db(), "E", "1", c.mode), 5, 8),
              std::string("<TR ALIGN=CENTER><TD ALIGN=LEFT>&nbsp;</TD><TD>&nbsp;</TD><TD>"
                          "&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD>") +
                  c.cells_6_to_9 + "<TD>&nbsp;</TD></TR>\r\n")
        << c.cells_6_to_9;
  }
}

// Cells 3 to 5 are characterization, route and form. The expected array is indexed by mode: mode 0
// shows the codes, modes 1 and 2 the texts.
TEST(SectionEdges, DrugCodedCellsFollowTheirOwnModes) {
  OneCase one;
  one.Insert(
      "drug",
      {{"drugcharacterization", "2"}, {"drugparadministration", "048"}, {"drugdosageform", "TAB"}});
  const char* expected[] = {
      "<TD>2</TD><TD>048</TD><TD>TAB</TD>",
      "<TD>併用薬</TD><TD>経口</TD><TD>錠剤</TD>",
      "<TD>併用薬</TD><TD>経口</TD><TD>錠剤</TD>",
  };
  for (int mode = 0; mode <= 2; ++mode) {
    EXPECT_EQ(Between(BuildDrugTable(one.db(), "E", "1", mode), 5, 8),
              std::string("<TR ALIGN=CENTER><TD ALIGN=LEFT>&nbsp;</TD><TD>&nbsp;</TD>") +
                  expected[mode] +
                  "<TD COLSPAN=2>&nbsp;</TD><TD>-</TD><TD>-</TD><TD>&nbsp;</TD></TR>\r\n")
        << "mode " << mode;
  }
}

// Code 1 and code 3 replace any end date. Code 2 shows the end date when one is stored and 中止
// otherwise, and with no code the end date alone decides. The two histories differ only when
// nothing is stored: the patient's cell is "<TD>&nbsp;</TD>", the parent's "<TD
// ALIGN=CENTER></TD>".
TEST(SectionEdges, ContinuingOrEndCellOfBothHistories) {
  struct Case {
    std::optional<std::string> code;
    std::optional<std::string> end;
    std::optional<std::string> end_format;
    const char* patient;
    const char* parent;
  } cases[] = {
      // Continuing wins over a stored end date.
      {"1", "20040101", "102", "<TD ALIGN=CENTER>継続中</TD>", "<TD ALIGN=CENTER>継続中</TD>"},
      {"3", "20040101", "102", "<TD ALIGN=CENTER>不明</TD>", "<TD ALIGN=CENTER>不明</TD>"},
      {"2", std::nullopt, std::nullopt, "<TD ALIGN=CENTER>中止</TD>", "<TD ALIGN=CENTER>中止</TD>"},
      {"2", "20040101", "102", "<TD ALIGN=CENTER>04/01/01</TD>", "<TD ALIGN=CENTER>04/01/01</TD>"},
      {std::nullopt, "2004", "602", "<TD ALIGN=CENTER>04/XX/XX</TD>",
       "<TD ALIGN=CENTER>04/XX/XX</TD>"},
      {std::nullopt, std::nullopt, std::nullopt, "<TD>&nbsp;</TD>", "<TD ALIGN=CENTER></TD>"},
      {std::nullopt, "2004", std::nullopt,
       "<TD ALIGN=CENTER>patientmedicalenddateformat Error</TD>",
       "<TD ALIGN=CENTER>parentmedicalenddateformat Error</TD>"},
      // A code outside the list counts as none, so the row keeps its cells.
      {"9", std::nullopt, std::nullopt, "<TD>&nbsp;</TD>", "<TD ALIGN=CENTER></TD>"},
  };
  // An absent value is stored as NULL, so each case can leave the code, date or format out.
  const auto param = [](const std::optional<std::string>& value) {
    return value ? db::Param(*value) : db::Param(nullptr);
  };
  for (const auto& c : cases) {
    OneCase one;
    one.Insert("medicalhistoryepisode", {{"patientepisodename", "病"},
                                         {"patientmedicalcontinue", param(c.code)},
                                         {"patientmedicalenddate", param(c.end)},
                                         {"patientmedicalenddateformat", param(c.end_format)}});
    one.Insert("parentmedicalhistoryepisode",
               {{"parentmedicalepisodename", "病"},
                {"parentmedicalcontinue", param(c.code)},
                {"parentmedicalenddate", param(c.end)},
                {"parentmedicalenddateformat", param(c.end_format)}});
    const auto where = ::testing::PrintToString(c.code) + ::testing::PrintToString(c.end);
    // With one history row the extra text cell gets ROWSPAN=1, unlike the frame of a case without
    // rows.
    EXPECT_EQ(BuildMedicalHistoryRows(one.db(), "E", "1", "歴"),
              std::string("<TR><TD>病</TD><TD>&nbsp;</TD>") + c.patient +
                  "<TD>&nbsp;</TD><TD VALIGN=TOP ROWSPAN=1>歴</TD></TR>\r\n")
        << where;
    EXPECT_EQ(BuildParentMedicalHistoryRows(one.db(), "E", "1"),
              std::string("<TR><TD>病</TD><TD>&nbsp;</TD>") + c.parent + "<TD>&nbsp;</TD></TR>\r\n")
        << where;
  }
}

// Each table names its own format column in the error cell. An absent end date gives &nbsp; in the
// patient's history and past drugs but an empty centred cell in the parent's history.
TEST(SectionEdges, StartDateWithoutFormatGivesEachTablesErrorCell) {
  OneCase one;
  one.Insert("medicalhistoryepisode", {{"patientmedicalstartdate", "2004"}});
  one.Insert("parentmedicalhistoryepisode", {{"parentmedicalstartdate", "2004"}});
  one.Insert("patientpastdrugtherapy", {{"patientdrugstartdate", "2004"}});
  one.Insert("parentpastdrugtherapy",
             {{"parentdrugstartdate", "2004"}, {"parentdrugenddate", "2005"}});
  EXPECT_EQ(BuildMedicalHistoryRows(one.db(), "E", "1", ""),
            "<TR><TD>&nbsp;</TD><TD ALIGN=CENTER>patientmedicalstartdateformat Error</TD><TD>"
            "&nbsp;</TD><TD>&nbsp;</TD><TD VALIGN=TOP ROWSPAN=1></TD></TR>\r\n");
  EXPECT_EQ(BuildParentMedicalHistoryRows(one.db(), "E", "1"),
            "<TR><TD>&nbsp;</TD><TD ALIGN=CENTER>parentmedicalstartdateformat Error</TD>"
            "<TD ALIGN=CENTER></TD><TD>&nbsp;</TD></TR>\r\n");
  EXPECT_EQ(BuildPastDrugRows(one.db(), "E", "1"),
            "<TR><TD>&nbsp;</TD><TD ALIGN=CENTER>patientdrugstartdateformat Error</TD><TD>"
            "&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD></TR>\r\n");
  EXPECT_EQ(
      BuildParentPastDrugRows(one.db(), "E", "1"),
      "<TR><TD>&nbsp;</TD><TD ALIGN=CENTER>parentdrugstartdateformat Error</TD><TD ALIGN=CENTER>"
      "parentdrugenddateformat Error</TD><TD>&nbsp;</TD><TD>&nbsp;</TD></TR>\r\n");
}

// Columns are one per distinct date and format pair. Here 20041005 with 610 does not fit its
// CCYYMM form and so heads "Error 20041005", between the two 102 dates. The two results under
// 04/10/05 give 9, the greater. The more-information row shows 1 under that date and &nbsp; where
// the value is null. Mode 0 still formats the dates.
TEST(SectionEdges, TestColumnsAreDateKeysInTextOrderAndCellsHoldTheGreatestResult) {
  OneCase one;
  const char* rows[][4] = {
      // result, date, format, more information
      {"7", "20041010", "102", "2"},
      {"9", "20041005", "102", "2"},
      {"8", "20041005", "102", "1"},
      {"6", "20041005", "610", nullptr},
  };
  // Each row is its own occurrence, 1 to 4.
  int s_num = 0;
  for (const auto& row : rows) {
    one.Insert("test",
               {{"testname", "ALT"},
                {"testresult", row[0]},
                {"testdate", row[1]},
                {"testdateformat", row[2]},
                {"moreinformation", row[3] ? db::Param(row[3]) : db::Param(nullptr)}},
               ++s_num);
  }
  EXPECT_EQ(BuildTestResultTable(one.db(), "E", "1", 0),
            "<!--検査の結果-->\r\n"
            "<TABLE cellpadding=0 cellspacing=0 style='border-collapse:collapse'><TR ALIGN=CENTER>"
            "<TD>検査</TD><TD>単位</TD><TD>正常範<BR>囲低値</TD><TD>正常範<BR>囲高値</TD>"
            "<TD font=-1>04/10/05</TD><TD font=-1>Error 20041005</TD><TD font=-1>04/10/10</TD></TR>"
            "\r\n<TR ALIGN=RIGHT><TD ALIGN=LEFT>ALT</TD><TD ALIGN=CENTER>&nbsp;</TD><TD>&nbsp;</TD>"
            "<TD>&nbsp;</TD><TD>9</TD><TD>6</TD><TD>7</TD></TR>\r\n<TR ALIGN=CENTER>"
            "<TD COLSPAN=4 ALIGN=LEFT>その他の情報の有無</TD><TD>1</TD><TD>&nbsp;</TD><TD>2</TD>"
            "</TR>\r\n</Table>");
}

// Cell 1 is the obtaining country with the authorising country in parentheses below it; the
// authorising country alone shows nothing, and mode 0 gives the codes. With no start date the
// duration fills both period cells as "投与期間：" and the duration; a stored start date replaces it
// with the two date cells.
TEST(SectionEdges, EvaluationPeriodCellsAndCountries) {
  struct Case {
    Cells cells;
    int mode;
    const char* cells_1_and_5_to_6;
  } cases[] = {
      {{{"drugtreatmentduration", "10"}, {"drugtreatmentdurationunit", "804"}},
       2,
       "<TD>&nbsp;</TD>|<TD COLSPAN=2>投与期間：10日</TD>"},
      {{{"drugtreatmentduration", "10"}},
       2,
       "<TD>&nbsp;</TD>|<TD COLSPAN=2>投与期間：drugtreatmentdurationunit Error</TD>"},
      {{}, 2, "<TD>&nbsp;</TD>|<TD COLSPAN=2>&nbsp;</TD>"},
      // With a start date the duration is not shown.
      {{{"drugstartdate", "20041001"},
        {"drugstartdateformat", "102"},
        {"drugtreatmentduration", "10"},
        {"drugtreatmentdurationunit", "804"}},
       2,
       "<TD>&nbsp;</TD>|<TD>04/10/01</TD><TD>-</TD>"},
      {{{"drugenddate", "20041010"}, {"drugenddateformat", "102"}},
       2,
       "<TD>&nbsp;</TD>|<TD>-</TD><TD>04/10/10</TD>"},
      {{{"drugstartdate", "20041001"}, {"drugenddate", "20041010"}},
       2,
       "<TD>&nbsp;</TD>|<TD>drugstartdateformat Error</TD><TD>drugenddateformat Error</TD>"},
      {{{"obtaindrugcountry", "JP"}, {"drugauthorizationcountry", "US"}},
       2,
       "<TD>日本<BR>(米国)</TD>|<TD COLSPAN=2>&nbsp;</TD>"},
      {{{"obtaindrugcountry", "JP"}, {"drugauthorizationcountry", "US"}},
       0,
       "<TD>JP<BR>(US)</TD>|<TD COLSPAN=2>&nbsp;</TD>"},
      {{{"obtaindrugcountry", "JP"}}, 1, "<TD>日本</TD>|<TD COLSPAN=2>&nbsp;</TD>"},
      {{{"drugauthorizationcountry", "US"}}, 1, "<TD>&nbsp;</TD>|<TD COLSPAN=2>&nbsp;</TD>"},
  };
  for (const auto& c : cases) {
    OneCase one;
    Cells cells = c.cells;
    // Characterization 1 makes the drug one that is evaluated, so every case gives a row.
    cells.emplace_back("drugcharacterization", "1");
    one.Insert("drug", cells);
    const std::string split = c.cells_1_and_5_to_6;
    // The '|' in an expected text marks where the three fixed middle cells go.
    const auto bar = split.find('|');
    EXPECT_EQ(BuildDrugEvaluationRows(one.db(), "E", "1", c.mode),
              "<TR ALIGN=CENTER VALIGN=TOP>" + split.substr(0, bar) +
                  "<TD ALIGN=LEFT>&nbsp;</TD><TD ALIGN=LEFT>&nbsp;</TD><TD>&nbsp;</TD>" +
                  split.substr(bar + 1) +
                  "<TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD></TR>\r\n")
        << split;
  }
}

// A drug of characterization 2 gives no evaluation row, and its relatedness row is dropped with
// it. After adding characterization 3 and a drug without one, only the 3 appears.
TEST(SectionEdges, OnlySuspectAndInteractingDrugsAreEvaluated) {
  OneCase one;
  one.Insert("drug", {{"drugcharacterization", "2"}, {"medicinalproduct", "併用"}}, 1);
  one.Insert("drugreactionrelatedness", {{"drugreactionasses", "発熱"}}, 1);
  EXPECT_EQ(BuildDrugEvaluationRows(one.db(), "E", "1", 2), "");
  EXPECT_EQ(BuildRelatednessRows(one.db(), "E", "1"), "");
  one.Insert("drug", {{"drugcharacterization", "3"}, {"medicinalproduct", "相互"}}, 2);
  one.Insert("drug", {{"medicinalproduct", "不明の薬"}}, 3);
  const auto rows = BuildDrugEvaluationRows(one.db(), "E", "1", 2);
  EXPECT_NE(rows.find("相互"), std::string::npos);
  EXPECT_EQ(rows.find("併用"), std::string::npos);
  EXPECT_EQ(rows.find("不明の薬"), std::string::npos);
}

TEST(SectionEdges, RelatednessLinesLineUpAcrossTheFourCells) {
  OneCase one;
  one.Insert("drug", {{"drugcharacterization", "1"}});
  // Stored second assessment first, with a gap in its method.
  one.db().InsertRow("drugreactionrelatedness", {{"ID", "E"},
                                                 {"Version", "1"},
                                                 {"S_Num", 1},
                                                 {"SS_Num", 2},
                                                 {"drugreactionasses", "頭痛"},
                                                 {"drugassessmentsource", "医師"},
                                                 {"drugresult", "なし"}});
  one.db().InsertRow("drugreactionrelatedness", {{"ID", "E"},
                                                 {"Version", "1"},
                                                 {"S_Num", 1},
                                                 {"SS_Num", 1},
                                                 {"drugreactionasses", "発熱"},
                                                 {"drugassessmentsource", "会社"},
                                                 {"drugassessmentmethod", "WHO"},
                                                 {"drugresult", "あり"}});
  EXPECT_EQ(BuildRelatednessRows(one.db(), "E", "1"),
            "<TR ALIGN=CENTER VALIGN=TOP><TD ALIGN=LEFT>発熱<BR>頭痛</TD><TD>会社<BR>医師</TD><TD>"
            "WHO<BR>&nbsp;</TD><TD>あり<BR>なし</TD><TD>&nbsp;</TD></TR>\r\n");
}

}  // namespace
}  // namespace corvane::report

/*
 * Builds the six pages of trial case family "4" from one gathered ReportData. TrialCasePages
 * computes the case wording once with TrialCaseTexts and uses it in two places: the cover takes
 * the title row and closing cells, and every sheet head takes the sheet title. Each head comes
 * from TrialSheetHead, which picks its label row from kTrialSheetLabels by sheet number. Sheets 1,
 * 2, 3 and 5 are the shared sheet builders given these trial heads. The cover and sheet 4 are laid
 * out by CoverLines and EvaluationLines here. Pages are pushed in writing order, and nothing is
 * written until the whole list is built.
 */
#include "report/forms/family_trial_case.h"

#include "report/forms/page_body.h"
#include "report/forms/trial_cover_parts.h"

namespace corvane::report {
namespace {

// One entry per case sheet. TrialSheetHead builds the title row as title_start, then the sheet
// title, then title_end.
struct TrialSheetLabel {
  const char* number;       // the sheet number in the form label
  const char* title_start;  // title row up to the sheet title
  const char* title_end;    // title row after it, with the page marker
};

// Indexed by sheet number minus one, so entry order must stay sheet order 1 to 5. Moving an entry
// gives a sheet another sheet's label, column spans and page marker. Entries 3 to 5 put a fixed
// subtitle in the middle cell, while 1 and 2 leave that cell empty.
constexpr TrialSheetLabel kTrialSheetLabels[] = {
    {"一", "<TR><TD COLSPAN=4 ALIGN=LEFT class=x70>",
     "</TD><TD COLSPAN=5 ALIGN=LEFT class=x70></TD><TD ALIGN=RIGHT class=x70>１／５</TD></TR>"},
    {"二", "<TR><TD COLSPAN=3 ALIGN=LEFT class=x70>",
     "</TD><TD COLSPAN=3 ALIGN=LEFT class=x70></TD><TD ALIGN=RIGHT class=x70>２／５</TD></TR>"},
    {"三", "<TR><TD COLSPAN=3 ALIGN=LEFT class=x70>",
     "</TD><TD COLSPAN=3 ALIGN=LEFT class=x70>検査及び処置の結果</TD><TD ALIGN=RIGHT "
     "class=x70>３／５</TD></TR>"},
    {"四", "<TR><TD COLSPAN=4 ALIGN=LEFT class=x70>",
     "</TD><TD COLSPAN=6 ALIGN=LEFT class=x70>評価に関する情報</TD><TD ALIGN=RIGHT "
     "class=x70>４／５</TD></TR>"},
    {"五", "<TR><TD COLSPAN=5 ALIGN=LEFT class=x70>",
     "</TD><TD COLSPAN=3 ALIGN=LEFT class=x70>親子に関する情報</TD><TD ALIGN=RIGHT class=x70 "
     "width='30%'>５／５</TD></TR>"},
};

// Rows 14 to 17 of the cover: the overview of the reaction, under one label cell.
BodyLines OverviewLines(const ReportData& data) {
  // The label cell of the first row has ROWSPAN=4, so this list must stay exactly four rows.
  // Adding or dropping one shifts the cover table. The items are joined in as they stand, being
  // page-ready already.
  return {
      "<TR ALIGN=CENTER><TD VALIGN=CENTER ROWSPAN=4><FONT "
      "SIZE=-1>副<BR>作<BR>用<BR>・<BR>感<BR>染<BR>症<BR>報<BR>告<BR>の<BR>概<BR>要</FONT></TD><TD "
      "ALIGN=LEFT><FONT SIZE=-1>情報源</FONT></TD><TD COLSPAN=2 ALIGN=LEFT><FONT "
      "SIZE=-1>発現国　" +
          data.OccurCountryText +
          "</FONT></TD><TD COLSPAN=2 ALIGN=LEFT><FONT SIZE=-1>報告の種類　" + data.ReportType +
          "</FONT></TD></TR>",
      "<TR ALIGN=LEFT><TD><FONT SIZE=-1>当該症例</FONT></TD><TD><FONT SIZE=-1>性別　" +
          data.PatientSex + "</FONT></TD><TD><FONT SIZE=-1>年齢　" + data.PatientAge +
          "</FONT></TD><TD COLSPAN=2><FONT SIZE=-1>疾患名　" + data.DrugIndication +
          "</FONT></TD></TR>",
      "<TR ALIGN=LEFT><TD><FONT SIZE=-1>副作用・感染症名</FONT></TD><TD COLSPAN=4><FONT "
      "SIZE=-1>" +
          data.ReactionNameList + "</FONT></TD></TR>",
      "<TR ALIGN=LEFT><TD><FONT SIZE=-1>重篤性・転帰</FONT></TD><TD COLSPAN=2><FONT "
      "SIZE=-1>重篤性　" +
          data.SeriousnessList + "</FONT></TD><TD COLSPAN=2><FONT SIZE=-1>転帰　" +
          data.ReactionOutcomes + "</FONT></TD></TR>",
  };
}

// Assembles the cover body in page order. Heading lines come first, then the small title table
// using texts.TitleRow, then the main table: identification rows, overview rows, study outline
// rows, remarks, the closing cells, the transmission date row and the signature lines.
BodyLines CoverLines(const ReportData& data, const CaseFamilyTexts& texts) {
  BodyLines lines = {
      "（様式第１）<BR>",
      "<BR>",
      "<BR>",
      "<Center>",
      "<Table width=80%>",
      texts.TitleRow,
      "</Table>",
      "<BR>",
      "<BR>",
      "",
      "<TABLE width='90%' style='border-collapse:collapse'>",
  };
  // Identification rows come before the overview rows. Both lists are built first and then
  // appended in that order.
  for (const auto& part : {TrialIdentificationLines(data), OverviewLines(data)}) {
    lines.insert(lines.end(), part.begin(), part.end());
  }
  // StudyRows is one string holding several table rows joined by CR LF. When the case has no study
  // outline rows it is empty, and the cover gets an empty body line here.
  lines.push_back(data.StudyRows);
  const auto remarks = TrialRemarksLines(data);
  lines.insert(lines.end(), remarks.begin(), remarks.end());
  // With a case class the closing is one cell spanning six columns. Without one it is four cells
  // naming every kind.
  lines.push_back("<TR ALIGN=CENTER HEIGHT=70>" + texts.ClosingCells + "</TR>");
  lines.push_back(
      "<TR VALIGN=TOP HEIGHT=20><TD class=x70></TD><TD ALIGN=LEFT COLSPAN=5 "
      "class=x70>　　　　　　　" +
      data.TransmissionDate + "</TD></TR>");
  const auto signature = TrialSignatureLines(data);
  lines.insert(lines.end(), signature.begin(), signature.end());
  return lines;
}

// Body of sheet 2-4. It uses the head's form label and title row and holds two nested tables, drug
// evaluation and relatedness, whose rows ReportData already holds. The sheet's MedDRA version item
// comes last. These section items are filled because family "4" gathers with ItemScope::kAll.
BodyLines EvaluationLines(const ReportData& data, const SheetHead& head) {
  return {
      head.form_label,
      "<TABLE border=0 width='100%' style='border-collapse:collapse'>",
      head.title_row,
      // The head is split over two cells to make room for the column of vertical labels.
      "<TR><TD ALIGN=RIGHT class=x75>識</TD><TD class=x76>別番号・報告回数</TD><TD>" +
          data.CaseNumber + "</TD><TD>J.5</TD><TD COLSPAN=2>一般的名称</TD><TD COLSPAN=3>" +
          data.ActiveSubstance + "</TD><TD COLSPAN=2>新医薬品の区分　" + data.NewDrugClass +
          "</TD></TR>",
      "<TR><TD BGCOLOR='D3D3D3' ALIGN=CENTER HEIGHT=180><FONT "
      "SIZE=-1>再<BR>投<BR>与<BR>又<BR>は<BR>再<BR>暴<BR>露<BR>の<BR>結<BR>果</FONT></TD><TD "
      "VALIGN=TOP COLSPAN=10>",
      "<TABLE border=0 width='100%' style='border-collapse:collapse'>",
      "<!--医薬品情報-->",
      "<TR BGCOLOR='D3D3D3' ALIGN=CENTER><TD>医薬品を入手した国<BR>（承認国）</TD><TD>販売名</TD>"
      "<TD>一般的名称</TD><TD>医薬品に<BR>対して取ら<BR>れた処置</TD><TD>開始日</TD><TD>終了日</TD>"
      "<TD>投与開始か<BR>ら発現まで<BR>の時間間隔</TD><TD>最終投与か<BR>ら発現まで<BR>の時間間隔</"
      "TD>"
      "<TD>再投与による<BR>再発の有無</TD><TD>再投与により再発した<BR>副作用/有害事象名</TD></TR>",
      data.DrugEvaluationRows,
      "</TABLE></TD></TR>",
      "<TR><TD BGCOLOR='D3D3D3' ALIGN=CENTER HEIGHT=180><FONT "
      "SIZE=-1>治<BR>験<BR>薬<BR>等<BR>と<BR>副<BR>作<BR>用<BR>の<BR>因<BR>果<BR>関<BR>係</FONT>"
      "</TD><TD VALIGN=TOP COLSPAN=10>",
      "<TABLE border=0 width='100%' style='border-collapse:collapse'>",
      "<!--評価情報-->",
      "<TR BGCOLOR='D3D3D3' ALIGN=CENTER><TD>評価対象となる副作用／有害事象名</TD>"
      "<TD>評価の情報源</TD><TD>医薬品と副作用／有害事<BR>象の因果関係（評価方法）</TD>"
      "<TD>評価結果</TD><TD>医薬品に関するその他の情報</TD></TR>",
      data.RelatednessRows,
      "</TABLE></TD></TR>",
      "<!--死因-->",
      "<TR><TD BGCOLOR='D3D3D3' ALIGN=CENTER><FONT SIZE=-1>死因</FONT></TD><TD "
      "COLSPAN=4>報告された死因　" +
          data.DeathCauses + "</TD><TD COLSPAN=2>剖検の有無　" + data.AutopsyDone +
          "</TD><TD COLSPAN=4>部検による死因　" + data.AutopsyCauses + "</TD></TR>",
      "<TR ALIGN=CENTER><TD COLSPAN=7 class=x70></TD><TD COLSPAN=2>MedDRA</TD><TD "
      "COLSPAN=2>Version(" +
          data.MeddraVersions4 + ")</TD></TR>",
      "</Table>",
      "</TABLE>",
      FooterLine(data),
  };
}

}  // namespace

// The three strings fill, in order, the title row, the sheet title and the closing cells. An empty
// case class gives the fixed texts; otherwise the class's kind and origin names are set into each
// text.
CaseFamilyTexts TrialCaseTexts(const ReportData& data) {
  if (data.CaseNumberClass.empty()) {
    return {
        "<TR><TD class=x70><B>治験薬</B></TD><TD class=x70><B>副作用<BR>感染症</B></TD><TD "
        "class=x70><B>症例報告書</B></TD><TD class=x70><B>（国内）<BR>（外国）</B></TD></TR>",
        "治験薬　副作用・感染症　症例票（国内・外国）",
        "<TD class=x70></TD><TD ALIGN=RIGHT class=x70>上記のとおり治験薬</TD><TD "
        "class=x70>副作用<BR>感染症</TD><TD COLSPAN=3 ALIGN=LEFT "
        "class=x70>症例報告をいたします。</TD>",
    };
  }
  const auto& kind = data.CaseKindName;
  const auto& origin = data.CaseOriginName;
  return {
      "<TR ALIGN=CENTER ><TD class=x70><FONT SIZE=+1><B>治験薬　" + kind + "　症例報告書　（" +
          origin + "）</B></FONT></TD></TR>",
      "治験薬　" + kind + "　症例票（" + origin + "）",
      "<TD COLSPAN=6 class=x70>上記のとおり治験薬　" + kind + "　症例報告をいたします。</TD>",
  };
}

// Precondition: number is 1 to 5, because it indexes kTrialSheetLabels directly. For number 3 it
// gives file "治験様式2-3.htm" and label "（様式第２（三））". The title row is then entry 3's start, the sheet
// title and entry 3's end with "３／５"; the sheet title itself is kept last.
SheetHead TrialSheetHead(int number, const std::string& sheet_title) {
  const auto& label = kTrialSheetLabels[number - 1];
  return {"治験様式2-" + std::to_string(number) + ".htm",
          std::string("<DIV ALIGN=LEFT>（様式第２（") + label.number + "））</DIV>",
          label.title_start + sheet_title + label.title_end, sheet_title};
}

// Style pieces 1, 2, 4, 5 and 6 are the base cells, MedDRA cells and the study outline grid. Piece
// 3, the split head, is used only on sheet 2-4.
Page TrialCoverPage(const ReportData& data, const CaseFamilyTexts& texts) {
  return MakeCoverPage("治験様式1.htm", "<TITLE>様式第１</TITLE>", {1, 2, 4, 5, 6},
                       CoverLines(data, texts));
}

// Pieces 1 to 3: piece 3 styles the x75 and x76 cells of the split head row. The title line is the
// same whatever head is passed.
Page TrialEvaluationSheet(const ReportData& data, const SheetHead& head) {
  return MakeSheetPage(head.file_name, "<TITLE>治験様式２－４</TITLE>", {1, 2, 3},
                       EvaluationLines(data, head));
}

// The cover is built first, then sheets 1 to 5, each with the same sheet title.
std::vector<Page> TrialCasePages(const ReportData& data) {
  const auto texts = TrialCaseTexts(data);
  const auto& title = texts.SheetTitle;
  std::vector<Page> pages;
  pages.push_back(TrialCoverPage(data, texts));
  pages.push_back(OverviewSheet(data, TrialSheetHead(1, title)));
  pages.push_back(OpinionSheet(data, TrialSheetHead(2, title)));
  pages.push_back(HistorySheet(data, TrialSheetHead(3, title)));
  pages.push_back(TrialEvaluationSheet(data, TrialSheetHead(4, title)));
  pages.push_back(ParentSheet(data, TrialSheetHead(5, title)));
  return pages;
}

}  // namespace corvane::report

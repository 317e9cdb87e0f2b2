/*
 * Builds the HTML pages of the post-marketing case report from one gathered ReportData.
 * PostMarketingCaseTexts chooses the class-dependent wording once. PostMarketingSheetHead turns a
 * sheet number into the file name, form label and title row for that sheet. Each page function
 * opens a Page with BeginPage, appends its markup in document order through Line, and adds
 * FooterLine before EndCoverPage or EndSheetPage closes it. The sheet functions take a SheetHead
 * rather than a number, so another family can drive the same layouts with its own heads.
 * PostMarketingCasePages calls the cover and then sheets 1 to 5 in that fixed order; ReportData
 * values are concatenated into the markup exactly as they are stored.
 */
#include "report/forms/family_postmarketing_case.h"

namespace corvane::report {
namespace {

// Holds the per-sheet pieces that PostMarketingSheetHead places around the shared sheet title.
// title_start opens the row and its first cell. title_end closes that cell and fills out the rest
// of the row, so its column spans must add up to the column count of that sheet's table.
struct SheetLabel {
  const char* number;       // the sheet number in the form label
  const char* title_start;  // title row up to the sheet title
  const char* title_end;    // title row after it
};

// Holds five entries, indexed by sheet number minus one: entry 0 belongs to sheet 2-1 and entry 4
// to sheet 2-5. The tail of each title row carries that sheet's fixed second heading, or an empty
// cell for sheets 2-1 and 2-2.
constexpr SheetLabel kSheetLabels[] = {
    {"一", "<TR><TD COLSPAN=4 ALIGN=LEFT class=x70>",
     "</TD><TD COLSPAN=5 ALIGN=LEFT class=x70></TD><TD class=x70></TD></TR>"},
    {"二", "<TR><TD COLSPAN=3 ALIGN=LEFT class=x70>",
     "</TD><TD COLSPAN=3 ALIGN=LEFT class=x70></TD><TD class=x70></TD></TR>"},
    {"三", "<TR><TD COLSPAN=3 ALIGN=LEFT class=x70>",
     "</TD><TD COLSPAN=3 ALIGN=LEFT class=x70>検査及び処置の結果</TD><TD ALIGN=RIGHT "
     "class=x70></TD></TR>"},
    {"四", "<TR><TD COLSPAN=3 ALIGN=LEFT class=x70>",
     "</TD><TD COLSPAN=6 ALIGN=LEFT class=x70>評価に関する情報</TD><TD ALIGN=RIGHT "
     "class=x70></TD></TR>"},
    {"五", "<TR><TD COLSPAN=5 ALIGN=LEFT class=x70>",
     "</TD><TD COLSPAN=3 ALIGN=LEFT class=x70>親子に関する情報</TD><TD ALIGN=RIGHT class=x70 "
     "width='30%'></TD></TR>"},
};

}  // namespace

// The result depends only on whether CaseNumberClass is empty. The three texts go to three places:
// TitleRow to the cover's title table, SheetTitle to the first cell of every sheet through
// PostMarketingSheetHead, and ClosingCells to the cover's closing row.
CaseFamilyTexts PostMarketingCaseTexts(const ReportData& data) {
  // When the class is empty, fixed texts are returned that name both report kinds and both origins
  // together. CaseKindName and CaseOriginName are not read on this path, so they may be empty
  // here.
  if (data.CaseNumberClass.empty()) {
    return {
        "<TR><TD class=x70><FONT SIZE=+1><B>医薬品</B></FONT></TD><TD class=x70><FONT "
        "SIZE=+1><B>副作用<BR>感染症</B></FONT></TD><TD class=x70><FONT "
        "SIZE=+1><B>症例報告書</B></FONT></TD><TD class=x70><B>（国内）<BR>（外国）</B></TD></TR>",
        "医薬品　副作用・感染症　症例票（国内・外国）",
        "<TD class=x70></TD><TD ALIGN=RIGHT class=x70>上記医薬品に関する</TD><TD "
        "class=x70>副作用<BR>感染症</TD><TD COLSPAN=3 ALIGN=LEFT "
        "class=x70>症例を別添のとおり報告します。</TD>"};
  }
  const auto& kind = data.CaseKindName;
  const auto& origin = data.CaseOriginName;
  // The class-based title row is one centred cell instead of the fixed four-cell row. Its closing
  // cell spans six columns, matching the 1+1+1+3 spans of the fixed variant, so the cover's
  // six-column table keeps its width either way.
  return {"<TR ALIGN=CENTER><TD class=x70><FONT SIZE=+1><B>医薬品　" + kind + "　症例報告書　（" +
              origin + "）</B></FONT></TD></TR>",
          "医薬品　" + kind + "　症例票（" + origin + "）",
          "<TD COLSPAN=6 class=x70>上記医薬品に関する　" + kind +
              "　症例を別添のとおり報告します。</TD>"};
}

// Example: number 3 with title T gives the file name "様式2-3.htm", a right-aligned form label built
// from the numeral in entry 2, and entry 2's title_start + T + title_end. T is also returned
// unchanged, so HistorySheet can repeat it in its second table.
SheetHead PostMarketingSheetHead(int number, const std::string& sheet_title) {
  // The number is 1-based and mapped straight to an array index with no check, so callers must
  // pass 1 to 5.
  const auto& label = kSheetLabels[number - 1];
  return {"様式2-" + std::to_string(number) + ".htm",
          std::string("<DIV ALIGN=RIGHT>別紙様式第２（") + label.number + "）</DIV>",
          label.title_start + sheet_title + label.title_end, sheet_title};
}

// Writes the cover "様式1.htm". It starts with a header and the centred title table from
// texts.TitleRow. It then builds a six-column table of identification, product, substance,
// attachments and a remarks box, followed by the closing sentence, transmission date, sender and
// receiver.
Page CoverPage(const ReportData& data, const CaseFamilyTexts& texts) {
  Page page = BeginPage("様式1.htm", "<TITLE>別紙様式第１</TITLE>", {1, 2});
  page.Line("別紙様式第１<BR>");
  page.Line("<BR>");
  page.Line("<BR>");
  page.Line("<Center>");
  page.Line("<Table width=50%>");
  page.Line(texts.TitleRow);
  page.Line("</Table>");
  page.Line("<BR>");
  page.Line("<BR>");
  page.Line("<TABLE width='90%' style='border-collapse:collapse'>");
  // This identification row has six cells, and it fixes the six-column grid. The later rows rely
  // on that grid: a label cell plus COLSPAN=5, or a single COLSPAN=6 cell.
  page.Line(std::string("<TR ALIGN=CENTER HEIGHT=50><TD>識別番号</TD><TD><FONT SIZE=-1>") +
            data.CaseNumber + "</FONT></TD><TD><FONT SIZE=-1>機構報告回数<BR>" + data.ReportTimes +
            "</FONT></TD><TD><FONT SIZE=-1>第一報入手日<BR>" + data.FirstReceiveDate +
            "</FONT></TD><TD><FONT SIZE=-1>本報告の最新情報<BR>入手日<BR>" +
            data.LatestReceiptDate +
            "</FONT></TD><TD><FONT SIZE=-1>緊急報告の<BR>規準を満たすか<BR>" +
            data.ExpediteCriteria + "</FONT></TD></TR>");
  page.Line(std::string("<TR ALIGN=CENTER HEIGHT=50><TD>販売名<BR>（承認番号）</TD><TD COLSPAN=5 "
                        "ALIGN=LEFT><FONT SIZE=-1>　医薬品販売名　") +
            data.MedicinalProduct + "（第１被疑薬）<BR>　承認番号　" + data.ApprovalNumber +
            "</FONT></TD></TR>");
  page.Line(std::string("<TR ALIGN=CENTER HEIGHT=50><TD>一般的名称</TD><TD COLSPAN=5 "
                        "ALIGN=LEFT><FONT SIZE=-1>　活性物質の一般名　") +
            data.ActiveSubstance + "（第１被疑薬）</FONT></TD></TR>");
  page.Line(std::string("<TR ALIGN=CENTER HEIGHT=50><TD>添付書類</TD><TD COLSPAN=5 "
                        "ALIGN=LEFT><FONT SIZE=-1>　利用可能なその他の資料はあるか　") +
            data.AdditionalDocument + "<BR>　送信者が保有している資料一覧　" + data.DocumentList +
            "</FONT></TD></TR>");
  // This line opens the remarks cell and its SPAN, and leaves them open through every bracketed
  // item line below. They are closed only by the "</SPAN></FONT></TD></TR>" line, so any item
  // added in between must not close the cell itself.
  page.Line(
      "<TR VALIGN=TOP ALIGN=CENTER><TD><BR>備考</TD><TD COLSPAN=5 ALIGN=LEFT><FONT SIZE=-1><SPAN "
      "ID='myTEXT' STYLE=''><BR>");
  page.Line(std::string("　バッチ/ロット番号　〔") + data.BatchNumber + "〕<BR><BR>");
  page.Line(std::string("　完了、未完了区分　〔") + data.CompleteClass + "〕<BR><BR>");
  page.Line(std::string("　未完了に対するコメント　〔") + data.IncompleteComment + "〕<BR><BR>");
  page.Line(std::string("　新医薬品等の区分（第１被疑薬）　〔") + data.NewDrugClass + "〕<BR><BR>");
  page.Line(std::string("　報告の種類　〔") + data.ReportType + "〕<BR><BR>");
  page.Line(std::string("　送信者ごとに固有の（症例）安全性報告識別子　〔") + data.SafetyReportId +
            "〕<BR><BR>");
  page.Line(std::string("　規制当局の症例報告番号　〔") + data.AuthorityNumber + "〕<BR>");
  page.Line(std::string("　その他の送信者の症例報告番号　〔") + data.CompanyNumber + "〕<BR><BR>");
  page.Line(std::string("　過去の伝送で記載されたその他の症例識別子　〔") + data.DuplicateIds +
            "〕<BR><BR>");
  page.Line(std::string("　本報告と関連する報告の識別番号　〔") + data.LinkedReports +
            "〕<BR><BR>");
  page.Line(std::string("　取り下げ報告の理由　〔") + data.NullificationReason + "〕<BR><BR>");
  page.Line("</SPAN></FONT></TD></TR>");
  // ClosingCells supplies only the cells; the row tags are added here, so both variants from
  // PostMarketingCaseTexts fit into the same row.
  page.Line(std::string("<TR ALIGN=CENTER HEIGHT=100>") + texts.ClosingCells + "</TR>");
  page.Line(std::string("<TR VALIGN=TOP HEIGHT=50><TD COLSPAN=6 ALIGN=CENTER class=x70>") +
            data.TransmissionDate + "</TD></TR>");
  // The sender row is spread over three Line calls. The address line opens the row and the cell,
  // the organization line continues the cell, and the name line closes both.
  page.Line(
      std::string("<TR HEIGHT=50><TD COLSPAN=3 class=x70></TD><TD COLSPAN=3 class=x70>住所：") +
      data.SenderAddress + "<BR>");
  page.Line(std::string("氏名：") + data.SenderOrganization + "<BR>");
  page.Line(std::string("　　　　") + data.SenderName + "</TD></TR>");
  page.Line(std::string("<TR HEIGHT=50><TD COLSPAN=6 class=x70>") + data.ReceiverOrganization +
            "<BR>　　" + data.ReceiverName + "　殿</TD></TR>");
  page.Line("</Table><BR>");
  // The footer goes after the table is closed and before EndCoverPage, so it sits outside the
  // table.
  page.Line(FooterLine(data));
  EndCoverPage(page);
  return page;
}

// Writes sheet 2-1 on a ten-column grid set by the first data row. Several cells span multiple
// rows, including the processing column, the seriousness box, the death causes and the history
// cells. Each following row therefore writes fewer cells, so changing the cell count of any row
// shifts every row beneath it.
Page OverviewSheet(const ReportData& data, const SheetHead& head) {
  Page page = BeginPage(head.file_name, "<TITLE>別紙様式第２－１</TITLE>", {1, 2});
  page.Line(head.form_label);
  page.Line("<TABLE border=0 width='100%' style='border-collapse:collapse'>");
  page.Line(head.title_row);
  // This row has ten cells. The last one spans five rows, so the next four rows each stop one
  // column short of ten.
  page.Line(std::string("<TR ALIGN=CENTER HEIGHT=24><TD>識別番号・報告回数</TD><TD>") +
            data.CaseNumber + "</TD><TD width='6%'>" + data.ReportTimes +
            "</TD><TD>関連報告番号</TD><TD WIDTH='15%'>" + data.LinkedReports + "</TD><TD>" +
            data.Serious + "</TD><TD>医学的確認の有無<BR>" + data.MedicallyConfirm +
            "</TD><TD>死亡日</TD><TD>" + data.PatientDeathDate +
            "</TD><TD ROWSPAN=5 VALIGN=TOP ALIGN=LEFT>機構処理欄</TD></TR>");
  // The seriousness box spans two columns and six rows and shows six bracketed flags, each taken
  // from its own ReportData field. The caption for the death cause takes the last two columns.
  page.Line(std::string("<TR ALIGN=CENTER><TD>最新情報入手日</TD><TD COLSPAN=2>") +
            data.LatestReceiptDate + "</TD><TD>第一報入手日</TD><TD>" + data.FirstReceiveDate +
            "</TD><TD COLSPAN=2 ROWSPAN=6 VALIGN=TOP ALIGN=LEFT WIDTH='20%'><FONT SIZE=-1>〔" +
            data.SeriousnessDeath + "〕死にいたるもの<BR>〔" + data.SeriousnessLifeThreatening +
            "〕生命を脅かすもの<BR>〔" + data.SeriousnessHospitalization +
            "〕入院又は入院期間の延長が必要なもの<BR>〔" + data.SeriousnessDisabling +
            "〕永続的又は顕著な障害･機能不全に陥るもの<BR>〔" + data.SeriousnessCongenitalAnomaly +
            "〕先天異常を来すもの<BR>〔" + data.SeriousnessOther +
            "〕その他の医学的に重大な状態</FONT></TD><TD "
            "COLSPAN=2>報告された死因（死亡の場合）</TD></TR>");
  // The death causes cell opened here spans two columns and five rows, under its caption from the
  // row above.
  page.Line(
      std::string("<TR ALIGN=CENTER><TD><FONT SIZE=-2>緊急報告の規準を満たすか</FONT></TD><TD>") +
      data.ExpediteCriteria +
      "</TD><TD class=x71>身長</TD><TD>過去の副作用歴</TD><TD>原疾患・合併症・既往歴</TD><TD "
      "COLSPAN=2 ROWSPAN=5 VALIGN=TOP ALIGN=LEFT>" +
      data.DeathCauses + "</TD></TR>");
  // The past reactions and medical episodes cells each span three rows, so the two rows that
  // follow leave those columns out.
  page.Line(std::string("<TR ALIGN=CENTER><TD>発現国（情報源）</TD><TD>") + data.OccurCountryText +
            "</TD><TD class=x73>" + data.PatientHeight +
            "</TD><TD ROWSPAN=3 VALIGN=TOP ALIGN=LEFT>" + data.PastDrugReactions +
            "</TD><TD ROWSPAN=3 VALIGN=TOP ALIGN=LEFT>" + data.MedicalEpisodes + "</TD></TR>");
  page.Line(std::string("<TR ALIGN=CENTER><TD>患者略名</TD><TD>") + data.PatientInitial +
            "</TD><TD class=x71>体重</TD></TD></TR>");
  page.Line(std::string("<TR ALIGN=CENTER><TD>性別</TD><TD>") + data.PatientSex +
            "</TD><TD class=x73>" + data.PatientWeight + "</TD><TD ROWSPAN=2>新医薬品等の区分<BR>" +
            data.NewDrugClass + "</TD></TR>");
  page.Line(std::string("<TR ALIGN=CENTER><TD>年齢</TD><TD COLSPAN=2>") + data.PatientAge +
            "</TD><TD>曝露時の妊娠期間</TD><TD>" + data.ReactionGestationPeriod + "</TD></TR>");
  // The drug table sits in an eight-column cell. The narrative cell beside it spans two columns
  // and two rows, so the reaction-table row further down holds only its own eight-column cell.
  page.Line("<TR HEIGHT=100><TD COLSPAN=8 VALIGN=TOP>");
  // DrugTable, and ReactionTable below, are ready-made markup that is inserted whole as one line.
  page.Line(data.DrugTable);
  page.Line("</TD><TD COLSPAN=2 ROWSPAN=2 VALIGN=TOP width='30%'>");
  page.Line(
      "<!--発現状況、処置・経過--><TABLE cellpadding=0 cellspacing=0 width='100%' "
      "style='border-collapse:collapse'><TR BGCOLOR='D3D3D3' "
      "ALIGN=CENTER><TD>副作用・感染症の発現情報、症状及び処理等の経過</TD></TR>");
  // The narrative goes inside the same 'myTEXT' SPAN pattern that the cover's remarks box uses.
  page.Line(std::string("<TR><TD class=x70><SPAN ID='myTEXT' STYLE=''>") + data.Narrative +
            "</SPAN></TD></TR>");
  page.Line("</TABLE>");
  page.Line("</TD></TR>");
  page.Line("<TR HEIGHT=100><TD COLSPAN=8 VALIGN=TOP>");
  page.Line(data.ReactionTable);
  page.Line("</TD></TR>");
  // The MedDRA row pads eight columns and then fills the last two. Each sheet reads its own
  // numbered MeddraVersions field, and this sheet reads field 1.
  page.Line(std::string("<TR><TD COLSPAN=8  class=x70></TD><TD ALIGN=CENTER>MedDRA</TD><TD "
                        "ALIGN=CENTER>Version(") +
            data.MeddraVersions1 + ")</TD></TR>");
  page.Line("</TABLE>");
  page.Line(FooterLine(data));
  EndSheetPage(page);
  return page;
}

// Writes sheet 2-2 on a seven-column grid. The left four columns hold the reporter's opinion, the
// countermeasures and the reference items. The right three columns hold a stack of headed boxes.
Page OpinionSheet(const ReportData& data, const SheetHead& head) {
  Page page = BeginPage(head.file_name, "<TITLE>別紙様式第２－２</TITLE>", {1, 2});
  page.Line(head.form_label);
  page.Line("<TABLE border=0 width='100%' style='border-collapse:collapse'>");
  page.Line(head.title_row);
  // The cells span 1+1+1+1+2+1, which makes the seven columns that every later row must add up to.
  page.Line(std::string("<TR HEIGHT=24><TD>識別番号・報告回数</TD><TD>") + data.CaseNumber +
            "</TD><TD ALIGN=CENTER width='7%'>" + data.ReportTimes +
            "</TD><TD>一般的名称</TD><TD COLSPAN=2>" + data.ActiveSubstance +
            "（第１被疑薬）</TD><TD>新医薬品の区分 " + data.NewDrugClass + "</TD></TR>");
  page.Line(
      "<TR BGCOLOR='D3D3D3' ALIGN=CENTER><TD COLSPAN=4 width='50%'>担当医等の意見</TD><TD "
      "COLSPAN=3 width='50%'>報告企業の意見</TD></TR>");
  page.Line(std::string("<TR HEIGHT=100><TD COLSPAN=4 VALIGN=TOP>") + data.ReporterComment +
            "</TD><TD COLSPAN=3 VALIGN=TOP>" + data.SenderComment + "</TD></TR>");
  page.Line(
      "<TR BGCOLOR='D3D3D3' ALIGN=CENTER><TD COLSPAN=4>今後の対応</TD><TD "
      "COLSPAN=3>報告企業による診断名／症候群及び／又は副作用／有害事象の再分類</TD></TR>");
  // This left cell spans three rows, this one and the next two. Those two rows, the primary-source
  // header and its values, therefore write only the right-hand COLSPAN=3 cell.
  page.Line(std::string("<TR HEIGHT=50><TD COLSPAN=4 ROWSPAN=3 VALIGN=TOP>") +
            data.CounterMeasures + "</TD><TD COLSPAN=3 VALIGN=TOP>" + data.SenderDiagnosis +
            "</TD></TR>");
  page.Line(
      "<TR BGCOLOR='D3D3D3' ALIGN=CENTER><TD "
      "COLSPAN=3>第一次情報源により報告された副作用／有害事象</TD></TR>");
  page.Line(std::string("<TR HEIGHT=50><TD COLSPAN=3 VALIGN=TOP>") + data.PrimarySourceReactions +
            "</TD></TR>");
  page.Line(
      "<TR BGCOLOR='D3D3D3' ALIGN=CENTER><TD "
      "COLSPAN=4>その他の参考事項等（累積報告件数・使用上の注意記載状況等）</TD><TD "
      "COLSPAN=3>引用文献</TD></TR>");
  // The same three-row pattern is repeated: the reference items on the left span the literature
  // row, the document list header and the document list values.
  page.Line(std::string("<TR HEIGHT=50><TD COLSPAN=4 ROWSPAN=3 VALIGN=TOP>") +
            data.ReportTimesEvent + "</TD><TD COLSPAN=3 VALIGN=TOP>" + data.LiteratureAndStudy +
            "</TD></TR>");
  page.Line("<TR BGCOLOR='D3D3D3' ALIGN=CENTER><TD COLSPAN=3>資料一覧</TD></TR>");
  page.Line(std::string("<TR HEIGHT=50><TD COLSPAN=3 VALIGN=TOP>") + data.DocumentList +
            "</TD></TR>");
  page.Line(
      std::string("<TR ALIGN=CENTER><TD COLSPAN=5 class=x70></TD><TD>MedDRA</TD><TD>Version(") +
      data.MeddraVersions2 + ")</TD></TR>");
  page.Line("</TABLE>");
  page.Line(FooterLine(data));
  EndSheetPage(page);
  return page;
}

// Writes sheet 2-3 as two tables on one page. The first table holds the test results, on seven
// columns. The second table repeats the sheet title and the identification row above the medical
// history and past drug tables, which sit side by side.
Page HistorySheet(const ReportData& data, const SheetHead& head) {
  Page page = BeginPage(head.file_name, "<TITLE>別紙様式第２－３</TITLE>", {1, 2});
  page.Line(head.form_label);
  page.Line("<TABLE border=0 width='100%' style='border-collapse:collapse'>");
  page.Line(head.title_row);
  page.Line(std::string("<TR HEIGHT=24><TD >識別番号・報告回数</TD><TD>") + data.CaseNumber +
            "</TD><TD ALIGN=CENTER width='7%'>" + data.ReportTimes +
            "</TD><TD>一般的名称</TD><TD>" + data.ActiveSubstance +
            "（第１被疑薬）</TD><TD COLSPAN=2>新医薬品の区分 " + data.NewDrugClass + "</TD></TR>");
  page.Line("<TR HEIGHT=100><TD COLSPAN=7 VALIGN=TOP>");
  // TestResultTable is ready-made markup that follows the comment marker on the same line.
  page.Line(std::string("<!--検査の結果-->") + data.TestResultTable);
  page.Line("</TD></TR>");
  page.Line(
      std::string("<TR><TD ALIGN=CENTER>診断に関連する<BR>検査及び処置の結果</TD><TD COLSPAN=6>") +
      data.TestResultsText + "</TD></TR>");
  page.Line(std::string("<TR ALIGN=CENTER><TD COLSPAN=5  class=x70></TD><TD "
                        "class=x74>MedDRA</TD><TD class=x74>Version(") +
            data.MeddraVersions3 + ")</TD></TR>");
  page.Line("</TABLE>");
  page.Line("<TABLE border=0 width='100%' style='border-collapse:collapse'>");
  // head.sheet_title is used again here, beside a fixed second label. This is why SheetHead
  // carries the bare title and not only the finished title row.
  page.Line(std::string("<TR><TD COLSPAN=3 ALIGN=LEFT class=x70>") + head.sheet_title +
            "</TD><TD COLSPAN=4 ALIGN=LEFT class=x70>過去の治療歴に関する情報</TD></TR>");
  page.Line(std::string("<TR HEIGHT=24><TD>識別番号・報告回数</TD><TD>") + data.CaseNumber +
            "</TD><TD ALIGN=CENTER width='7%'>" + data.ReportTimes +
            "</TD><TD>一般的名称</TD><TD>" + data.ActiveSubstance +
            "（第１被疑薬）</TD><TD COLSPAN=2>新医薬品の区分 " + data.NewDrugClass + "</TD></TR>");
  // The history table takes four of the seven outer columns and the past drug table the other
  // three. Each inner header has five columns, which MedicalHistoryRows and PastDrugRows are
  // expected to match.
  page.Line("<TR HEIGHT=100><TD COLSPAN=4 VALIGN=TOP>");
  page.Line("<!--関連する治療歴及び随伴症状-->");
  page.Line("<TABLE cellpadding=0 cellspacing=0 width='100%' style='border-collapse:collapse'>");
  page.Line(
      "<TR BGCOLOR='D3D3D3'><TD COLSPAN=5 ALIGN=CENTER "
      "width='50%'>関連する治療歴及び随伴症状</TD></TR>");
  page.Line(
      "<TR "
      "ALIGN=CENTER><TD>原疾患・合併症・<BR>既往歴</TD><TD>開始日</TD><TD>終了日</TD><TD>備考</"
      "TD><TD>その他の記述情報</TD></TR>");
  // The rows are inserted as one ready-made string between the header and the close of the table.
  page.Line(data.MedicalHistoryRows);
  page.Line("</TABLE>");
  page.Line("</TD><TD COLSPAN=3 VALIGN=TOP>");
  page.Line("<!--関連する過去の医薬品使用歴-->");
  page.Line("<TABLE cellpadding=0 cellspacing=0 width='100%' style='border-collapse:collapse'>");
  page.Line(
      "<TR BGCOLOR='D3D3D3'><TD COLSPAN=5 ALIGN=CENTER "
      "width='50%'>関連する過去の医薬品使用歴</TD></TR>");
  page.Line(
      "<TR "
      "ALIGN=CENTER><TD>医薬品名</TD><TD>開始日</TD><TD>終了日</TD><TD>使用理由</"
      "TD><TD>副作用<BR>（発生した場合のみ）</TD></TR>");
  page.Line(data.PastDrugRows);
  page.Line("</TABLE>");
  page.Line("</TD></TR>");
  // The second table reads MeddraVersions3 as well, the same field as the first.
  page.Line(
      std::string("<TR ALIGN=CENTER><TD COLSPAN=5  class=x70></TD><TD>MedDRA</TD><TD>Version(") +
      data.MeddraVersions3 + ")</TD></TR>");
  page.Line("</TABLE>");
  page.Line(FooterLine(data));
  EndSheetPage(page);
  return page;
}

// Writes sheet 2-4 on a ten-column outer grid. The identification row spans 1+1+1+2+3+2 columns.
// Below it are two nested tables at full width, one for drug evaluation with ten header columns
// and one for relatedness with five, then the death and autopsy row with spans 4+2+4.
Page EvaluationSheet(const ReportData& data, const SheetHead& head) {
  Page page = BeginPage(head.file_name, "<TITLE>別紙様式第２－４</TITLE>", {1, 2});
  page.Line(head.form_label);
  page.Line("<TABLE border=0 width='100%' style='border-collapse:collapse'>");
  page.Line(head.title_row);
  page.Line(std::string("<TR HEIGHT=24><TD>識別番号・報告回数</TD><TD>") + data.CaseNumber +
            "</TD><TD ALIGN=CENTER width='7%'>" + data.ReportTimes +
            "</TD><TD COLSPAN=2>一般的名称</TD><TD COLSPAN=3>" + data.ActiveSubstance +
            "（第１被疑薬）</TD><TD COLSPAN=2>新医薬品の区分 " + data.NewDrugClass + "</TD></TR>");
  // The fixed height of 180 keeps space for the nested table even when DrugEvaluationRows is
  // empty. The relatedness table below does the same.
  page.Line("<TR><TD VALIGN=TOP COLSPAN=10 HEIGHT=180>");
  page.Line("<TABLE border=0 width='100%' style='border-collapse:collapse'>");
  page.Line("<!--医薬品情報-->");
  page.Line(
      "<TR BGCOLOR='D3D3D3' "
      "ALIGN=CENTER><TD>医薬品を入手した国<BR>（承認国）</TD><TD>販売名</TD><TD>一般的名称</"
      "TD><TD>医薬品に<BR>対して取ら<BR>れた処置</TD><TD>開始日</TD><TD>終了日</"
      "TD><TD>投与開始か<BR>ら発現まで<BR>の時間間隔</"
      "TD><TD>最終投与か<BR>ら発現まで<BR>の時間間隔</TD><TD>再投与による<BR>再発の有無</"
      "TD><TD>再投与により再発した<BR>副作用/有害事象名</TD></TR>");
  page.Line(data.DrugEvaluationRows);
  page.Line("</TABLE></TD></TR>");
  page.Line("<TR><TD VALIGN=TOP COLSPAN=10 HEIGHT=180>");
  page.Line("<TABLE border=0 width='100%' style='border-collapse:collapse'>");
  page.Line("<!--評価情報-->");
  page.Line(
      "<TR BGCOLOR='D3D3D3' "
      "ALIGN=CENTER><TD>評価対象となる副作用／有害事象名</TD><TD>評価の情報源</"
      "TD><TD>医薬品と副作用／有害事<BR>象の因果関係（評価方法）</TD><TD>評価結果</"
      "TD><TD>医薬品に関するその他の情報</TD></TR>");
  page.Line(data.RelatednessRows);
  page.Line("</TABLE></TD></TR>");
  page.Line("<!--死因-->");
  page.Line(std::string("<TR><TD COLSPAN=4>報告された死因　") + data.DeathCauses +
            "</TD><TD COLSPAN=2>剖検の有無　" + data.AutopsyDone +
            "</TD><TD COLSPAN=4>剖検による死因　" + data.AutopsyCauses + "</TD></TR>");
  page.Line(std::string("<TR ALIGN=CENTER><TD COLSPAN=6 class=x70></TD><TD "
                        "COLSPAN=2>MedDRA</TD><TD COLSPAN=2>Version(") +
            data.MeddraVersions4 + ")</TD></TR>");
  page.Line("</TABLE>");
  page.Line(FooterLine(data));
  EndSheetPage(page);
  return page;
}

// Writes sheet 2-5, about the parent, on a nine-column grid. The identification row spans
// 2+1+1+2+2+1. It is followed by the parent details, the history and past drug tables side by
// side, and the relevant-text box.
Page ParentSheet(const ReportData& data, const SheetHead& head) {
  Page page = BeginPage(head.file_name, "<TITLE>別紙様式第２－５</TITLE>", {1, 2});
  page.Line(head.form_label);
  page.Line("<TABLE border=0 width='100%' style='border-collapse:collapse'>");
  page.Line(head.title_row);
  page.Line(
      std::string(
          "<TR HEIGHT=24><TD COLSPAN=2 ALIGN=CENTER>識別番号・報告回数</TD><TD ALIGN=CENTER>") +
      data.CaseNumber + "</TD><TD ALIGN=CENTER width='7%'>" + data.ReportTimes +
      "</TD><TD ALIGN=CENTER COLSPAN=2>一般的名称</TD><TD COLSPAN=2>" + data.ActiveSubstance +
      "（第１被疑薬）</TD><TD>新医薬品の区分 " + data.NewDrugClass + "</TD></TR>");
  // The PT(LLT) list cell spans three rows. The two rows that follow write eight columns and leave
  // the ninth to it.
  page.Line(std::string("<TR ALIGN=CENTER><TD>関連報告番号</TD><TD COLSPAN=3>") +
            data.LinkedReports + "</TD><TD COLSPAN=2>親の年齢 " + data.ParentAge +
            "</TD><TD class=x72>親の身長</TD><TD class=x72>親の体重</TD><TD ROWSPAN=3 VALIGN=TOP "
            "ALIGN=LEFT>副作用／有害事象名:PT(LLT)<BR>" +
            data.ReactionPtLltList + "</TD></TR>");
  page.Line(std::string("<TR ALIGN=CENTER><TD>親の略名</TD><TD width='7%'>") +
            data.ParentIdentification + "</TD><TD>親の性別</TD><TD>" + data.ParentSex +
            "</TD><TD COLSPAN=2>最終月経日 " + data.ParentLastMenstrualDate +
            "</TD><TD class=x73>" + data.ParentHeight + "</TD><TD class=x73>" + data.ParentWeight +
            "</TD></TR>");
  page.Line(std::string("<TR ALIGN=CENTER><TD COLSPAN=2>曝露時の妊娠期間</TD><TD COLSPAN=2>") +
            data.ReactionGestationPeriod +
            "</TD><TD COLSPAN=2>発現時の妊娠期間</TD><TD COLSPAN=2>" + data.GestationPeriod +
            "</TD></TR>");
  // The history table takes five of the nine columns and the past drug table the remaining four.
  // Their inner headers have four and five columns.
  page.Line("<TR HEIGHT=200><TD COLSPAN=5 VALIGN=TOP>");
  page.Line("<!--親の関連する治療歴及び随伴症状-->");
  page.Line("<TABLE cellpadding=0 cellspacing=0 width='100%' style='border-collapse:collapse'>");
  page.Line(
      "<TR BGCOLOR='D3D3D3'><TD COLSPAN=4 ALIGN=CENTER>親の関連する治療歴及び随伴症状</TD></TR>");
  page.Line(
      "<TR "
      "ALIGN=CENTER><TD>原疾患・合併症・<BR>既往歴</TD><TD>開始日</TD><TD>終了日</TD><TD>備考</"
      "TD></TR>");
  page.Line(data.ParentMedicalHistoryRows);
  page.Line("</TABLE>");
  page.Line("</TD><TD COLSPAN=4 VALIGN=TOP>");
  page.Line("<!--親の関連する過去の医薬品使用歴-->");
  page.Line("<TABLE cellpadding=0 cellspacing=0 width='100%' style='border-collapse:collapse'>");
  page.Line(
      "<TR BGCOLOR='D3D3D3'><TD COLSPAN=5 ALIGN=CENTER>親の関連する過去の医薬品使用歴</TD></TR>");
  page.Line(
      "<TR "
      "ALIGN=CENTER><TD>医薬品名</TD><TD>開始日</TD><TD>終了日</TD><TD>使用理由</"
      "TD><TD>副作用<BR>（発生した場合のみ）</TD></TR>");
  page.Line(data.ParentPastDrugRows);
  page.Line("</TABLE>");
  page.Line("</TD></TR>");
  // The shaded caption spans the five left columns. The empty four-column cell pads the row to
  // nine.
  page.Line(
      "<TR><TD BGCOLOR='D3D3D3' COLSPAN=5 "
      "ALIGN=CENTER>親の関連する治療歴及び随伴状態（副作用／有害事象を除く）</TD><TD COLSPAN=4 "
      "class=x72></TD></TR>");
  page.Line("<TR><TD COLSPAN=9 VALIGN=TOP HEIGHT=100 class=x73>");
  page.Line(data.ParentRelevantText);
  page.Line("</TD></TR>");
  page.Line(
      std::string(
          "<TR ALIGN=CENTER><TD COLSPAN=6 class=x70></TD><TD COLSPAN=2>MedDRA</TD><TD>Version(") +
      data.MeddraVersions5 + ")</TD></TR>");
  page.Line("</TABLE>");
  page.Line(FooterLine(data));
  EndSheetPage(page);
  return page;
}
// The texts are computed once and shared by the cover and by every sheet head. The push_back order
// sets the writing order: cover "様式1.htm", then "様式2-1.htm" to "様式2-5.htm".
std::vector<Page> PostMarketingCasePages(const ReportData& data) {
  const auto texts = PostMarketingCaseTexts(data);
  // The lambda captures texts by reference and is only called within this function, while texts is
  // still in scope.
  auto head = [&](int number) { return PostMarketingSheetHead(number, texts.SheetTitle); };
  std::vector<Page> pages;
  pages.push_back(CoverPage(data, texts));
  pages.push_back(OverviewSheet(data, head(1)));
  pages.push_back(OpinionSheet(data, head(2)));
  pages.push_back(HistorySheet(data, head(3)));
  pages.push_back(EvaluationSheet(data, head(4)));
  pages.push_back(ParentSheet(data, head(5)));
  return pages;
}

}  // namespace corvane::report

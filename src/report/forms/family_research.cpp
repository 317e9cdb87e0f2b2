/*
 * Builds the research report pages for the post-marketing family and the trial family as BodyLines
 * vectors, which MakeCoverPage and MakeSheetPage wrap into Pages. The post-marketing cover and
 * survey sheet take their class-dependent rows from PostMarketingResearchTexts. The trial cover is
 * assembled from the shared trial cover parts. The trial survey sheet starts from the
 * post-marketing survey lines and overwrites chosen entries by their 1-based position with
 * ReplaceBodyLine, so it depends on the order of ResearchSurveyLines.
 */
#include "report/forms/family_research.h"

#include "report/forms/trial_cover_parts.h"

namespace corvane::report {
namespace {

// Lines 1 to 9 of a cover page: the form label, the centred title table and the gap below it.
BodyLines CoverHeadLines(const std::string& label, const std::string& title_row) {
  // This returns exactly nine entries, the form label through the second "<BR>". Callers then
  // append their table after it.
  return {label,     "<BR>",     "<BR>", "<Center>", "<Table width=50%>",
          title_row, "</Table>", "<BR>", "<BR>"};
}

// Copies the entries of more onto the end of lines, keeping their order; an empty more leaves
// lines unchanged.
void Append(BodyLines& lines, const BodyLines& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

}  // namespace

// Returns the cover title row and the survey heading, chosen by whether CaseNumberClass is empty.
// Both headings leave the row open. ResearchSurveyLines appends the closing cell and "</TR>"
// itself.
ResearchTexts PostMarketingResearchTexts(const ReportData& data) {
  if (data.CaseNumberClass.empty()) {
    return {
        "<TR ALIGN=CENTER><TD class=x70><FONT SIZE=+1><B>医薬品<BR>医薬部外品<BR>化粧品</B></"
        "FONT></TD><TD class=x70><FONT SIZE=+1><B>研究報告</B></FONT></TD><TD class=x70><FONT "
        "SIZE=+1><B>調査報告書</B></FONT></TD></TR>",
        // This variant leaves its cell open; the page line that follows closes it.
        "<TR HEIGHT=80><TD COLSPAN=2 class=x70></TD><TD ALIGN=LEFT class=x70><FONT "
        "SIZE=+1><B>医薬品<BR>医薬部外品<BR>化粧品</B></FONT></TD><TD COLSPAN=4 ALIGN=LEFT "
        "class=x70><FONT SIZE=+1><B>　研究報告　調査報告書</B></FONT>",
    };
  }
  // The class-based variant puts CaseKindName into both texts. Its heading is one cell spanning
  // seven columns instead of the fixed variant's 2+1+4 layout.
  const auto& kind = data.CaseKindName;
  return {
      "<TR ALIGN=CENTER><TD class=x70><FONT SIZE=+1><B>" + kind +
          "　研究報告　調査報告書</B></FONT></TD></TR>",
      "<TR ALIGN=CENTER HEIGHT=80><TD COLSPAN=7 class=x70><FONT SIZE=+1><B>" + kind +
          "　研究報告　調査報告書</B></FONT></TD>",
  };
}

// Follows the six-column cover layout of the case report, with "別紙様式第３" as the label and a fixed
// closing sentence. The remarks box has no batch number item. The title row comes from the caller.
BodyLines ResearchCoverLines(const ReportData& data, const std::string& title_row) {
  BodyLines lines = CoverHeadLines("別紙様式第３<BR>", title_row);
  Append(lines,
         {
             "<TABLE width='90%' style='border-collapse:collapse'>",
             "<TR ALIGN=CENTER HEIGHT=50><TD>識別番号</TD><TD><FONT SIZE=-1>" + data.CaseNumber +
                 "</FONT></TD><TD><FONT SIZE=-1>機構報告回数<BR>" + data.ReportTimes +
                 "</FONT></TD><TD><FONT SIZE=-1>第一報入手日<BR>" + data.FirstReceiveDate +
                 "</FONT></TD><TD><FONT SIZE=-1>本報告の最新情報<BR>入手日<BR>" +
                 data.LatestReceiptDate +
                 "</FONT></TD><TD><FONT SIZE=-1>緊急報告の<BR>基準を満たすか<BR>" +
                 data.ExpediteCriteria + "</FONT></TD></TR>",
             "<TR ALIGN=CENTER HEIGHT=50><TD>販売名<BR>（承認番号）</TD><TD COLSPAN=5 "
             "ALIGN=LEFT><FONT "
             "SIZE=-1>　医薬品販売名　" +
                 data.MedicinalProduct + "（第１被疑薬）<BR>　承認番号（承認国）　" +
                 data.ApprovalNumber + "</FONT></TD></TR>",
             "<TR ALIGN=CENTER HEIGHT=50><TD>一般的名称</TD><TD COLSPAN=5 ALIGN=LEFT><FONT "
             "SIZE=-1>　活性部質の一般名　" +
                 data.ActiveSubstance + "（第１被疑薬）</FONT></TD></TR>",
             "<TR ALIGN=CENTER HEIGHT=50><TD>添付書類</TD><TD COLSPAN=5 ALIGN=LEFT><FONT "
             "SIZE=-1>　利用可能なその他の資料はあるか　" +
                 data.AdditionalDocument + "<BR>　送信者が保有している資料一覧　" +
                 data.DocumentList + "</FONT></TD></TR>",
             "<TR VALIGN=TOP ALIGN=CENTER><TD><BR>備考</TD><TD COLSPAN=5 ALIGN=LEFT><FONT "
             "SIZE=-1><SPAN ID='myTEXT' STYLE=''><BR>",
             "　完了、未完了区分　〔" + data.CompleteClass + "〕<BR><BR>",
             "　未完了に対するコメント　〔" + data.IncompleteComment + "〕<BR><BR>",
             "　新医薬品等の区分（第１被疑薬）　〔" + data.NewDrugClass + "〕<BR><BR>",
             "　報告の種類　〔" + data.ReportType + "〕<BR><BR>",
             "　送信者ごとに（症例）安全性報告識別子　〔" + data.SafetyReportId + "〕<BR><BR>",
             "　規制当局の症例報告番号　〔" + data.AuthorityNumber + "〕<BR>",
             "　その他の送信者の症例報告番号　〔" + data.CompanyNumber + "〕<BR><BR>",
             "　過去の伝送で記載されたその他の症例識別子　〔" + data.DuplicateIds + "〕<BR><BR>",
             "　本報告と関連する報告の識別番号　〔" + data.LinkedReports + "〕<BR><BR>",
             "　取り下げ報告の理由　〔" + data.NullificationReason + "〕<BR><BR>",
             "</SPAN></FONT></TD></TR>",
             "<TR ALIGN=CENTER HEIGHT=100><TD COLSPAN=6 "
             "class=x70>上記に関する調査結果を別添のとおり報告します。</TD></TR>",
             "<TR VALIGN=TOP HEIGHT=50><TD COLSPAN=6 ALIGN=CENTER class=x70>" +
                 data.TransmissionDate + "</TD></TR>",
             "<TR HEIGHT=50><TD COLSPAN=3 class=x70></TD><TD COLSPAN=3 class=x70>住所：" +
                 data.SenderAddress + "<BR>",
             "氏名：" + data.SenderOrganization + "<BR>",
             "　　　　" + data.SenderName + "</TD></TR>",
             "<TR HEIGHT=50><TD COLSPAN=6 class=x70>" + data.ReceiverOrganization + "<BR>　　" +
                 data.ReceiverName + "　殿</TD></TR>",
             "</Table>",
             "<BR>" + FooterLine(data),
         });
  // The last entry joins "<BR>" and the footer into one line, so the footer is one entry and not
  // two.
  return lines;
}

// The survey sheet uses an eight-column grid: the first data row spans 1+1+1+1+1+2 plus the
// processing column, which spans three rows. The entries up to the narrative row must keep their
// order, because TrialResearchSurveyLines replaces entries 1, 3, 6 and 10 by position.
BodyLines ResearchSurveyLines(const ReportData& data, const std::string& heading) {
  return {
      "<DIV ALIGN=RIGHT>別紙様式第４</DIV>",
      "<TABLE border=0 width='100%' style='border-collapse:collapse'>",
      heading + "</TD><TD class=x70 width='20%'></TD></TR>",
      "<TR ALIGN=CENTER HEIGHT=30><TD>識別番号・報告回数</TD><TD>" + data.CaseNumber +
          "</TD><TD width='6%'>" + data.ReportTimes + "</TD><TD>報告日<BR>" +
          data.TransmissionDate + "</TD><TD>第一報入手日<BR>" + data.FirstReceiveDate +
          "</TD><TD COLSPAN=2>新医薬品等の区分<BR>" + data.NewDrugClass +
          "</TD><TD ROWSPAN=3 VALIGN=TOP ALIGN=LEFT>機構処理欄</TD></TR>",
      "<TR ALIGN=CENTER HEIGHT=30><TD>一般的名称</TD><TD COLSPAN=2>" + data.ActiveSubstance +
          "</TD><TD ROWSPAN=2>研究報告の公表状況</TD><TD ROWSPAN=2 COLSPAN=2>" +
          data.MedicalHistoryText + "</TD><TD class=x71>公表国</TD></TR>",
      "<TR ALIGN=CENTER HEIGHT=30><TD>販売名（企業名）</TD><TD COLSPAN=2>" + data.MedicinalProduct +
          "(" + data.SenderOrganization + ")</TD><TD class=x73>" + data.OccurCountryName +
          "</TD></TR>",
      "<TR HEIGHT=200><TD COLSPAN=7 VALIGN=TOP>",
      "<!--研究報告の概要-->",
      "<TABLE cellpadding=0 cellspacing=0 width='100%' style='border-collapse:collapse'>",
      "<TR HEIGHT=200><TD BGCOLOR='D3D3D3' ALIGN=CENTER VALIGN=CENTER "
      "width='5%'>研<BR>究<BR>報<BR>告<BR>の<BR>概<BR>要</TD><TD VALIGN=TOP><SPAN ID='myTEXT' "
      "STYLE=''>" +
          data.Narrative + "</SPAN></TD></TR>",
      "</TABLE>",
      "</TD>",
      "<TD ROWSPAN=2 VALIGN=TOP>",
      "<!--使用上の注意記載事項・その他の参考事項等-->",
      "<TABLE cellpadding=0 cellspacing=0 width='100%' style='border-collapse:collapse'>",
      "<TR BGCOLOR='D3D3D3' "
      "ALIGN=CENTER><TD>使用上の注意記載事項・<BR>その他の参考事項等</TD></TR>",
      "<TR><TD class=x70>" + data.ReportTimesEvent + "</TD></TR>",
      "</TABLE>",
      "</TD></TR>",
      "<TR HEIGHT=200><TD COLSPAN=7 VALIGN=TOP>",
      "<!--報告企業の意見　今後の対応-->",
      "<TABLE cellpadding=0 cellspacing=0 width='100%' style='border-collapse:collapse'>",
      "<TR BGCOLOR='D3D3D3' ALIGN=CENTER HEIGHT=20><TD>報告企業の意見</TD><TD>今後の対応</TD></TR>",
      "<TR ALIGN=LEFT HEIGHT=200><TD VALIGN=TOP>" + data.SenderComment + "</TD><TD VALIGN=TOP>" +
          data.CounterMeasures + "</TD></TR>",
      "</TABLE>",
      "</TD></TR>",
      "</TABLE>",
      FooterLine(data),
  };
}

// The trial cover starts with the nine head lines and an empty entry, then opens the table. After
// that come the trial identification lines, StudyRows as one entry, the remarks lines, a fixed
// closing sentence row and the signature lines.
BodyLines TrialResearchCoverLines(const ReportData& data) {
  BodyLines lines = CoverHeadLines(
      "（様式第３）<BR>",
      "<TR><TD ALIGN=CENTER class=x70><FONT SIZE=+1><B>治験薬　研究報告書</B></FONT></TD></TR>");
  lines.push_back("");
  lines.push_back("<TABLE width='90%' style='border-collapse:collapse'>");
  Append(lines, TrialIdentificationLines(data));
  lines.push_back(data.StudyRows);
  Append(lines, TrialRemarksLines(data));
  lines.push_back(
      "<TR ALIGN=CENTER HEIGHT=70><TD COLSPAN=6 "
      "class=x70>上記のとおり治験薬研究報告の報告をいたします。</TD></TR>");
  Append(lines, TrialSignatureLines(data));
  return lines;
}

// Worked positions: entry 1 is the form label, 3 is the heading row, 6 is the product row and 10
// is the narrative row of the lines from ResearchSurveyLines.
BodyLines TrialResearchSurveyLines(const ReportData& data) {
  // The title row is replaced, so the model page needs no class-dependent heading.
  BodyLines lines = ResearchSurveyLines(data, {});
  // Positions are 1-based, so position 1 replaces the first entry, the "別紙様式第４" label.
  ReplaceBodyLine(lines, 1, "<DIV ALIGN=RIGHT>（様式第４）</DIV>");
  ReplaceBodyLine(lines, 3,
                  "<TR HEIGHT=50><TD class=x70></TD><TD COLSPAN=6 ALIGN=CENTER class=x70><FONT "
                  "SIZE=+1><B>治験薬　研究報告　調査報告書</B></FONT></TD><TD class=x70 "
                  "width='20%'></TD></TR>");
  // Only the label cell of the product row changes. The product, organization and country cells
  // keep the same layout.
  ReplaceBodyLine(lines, 6,
                  "<TR ALIGN=CENTER HEIGHT=30><TD>治験薬又は販売名<BR>（企業名）</TD><TD "
                  "COLSPAN=2>" +
                      data.MedicinalProduct + "(" + data.SenderOrganization +
                      ")</TD><TD class=x73>" + data.OccurCountryName + "</TD></TR>");
  // The narrative row adds a fixed line of check boxes and a "問題点：" label in front of Narrative,
  // inside the same SPAN.
  ReplaceBodyLine(lines, 10,
                  "<TR HEIGHT=200><TD BGCOLOR='D3D3D3' ALIGN=CENTER VALIGN=CENTER "
                  "width='5%'>研<BR>究<BR>報<BR>告<BR>の<BR>概<BR>要</TD><TD VALIGN=TOP><SPAN "
                  "ID='myTEXT' "
                  "STYLE=''>□がん等の発生　□発生傾向の変化　□効果を有しない<BR>問題点：" +
                      data.Narrative + "</SPAN></TD></TR>");
  return lines;
}

// Two pages, the cover "様式3.htm" and then the survey "様式4.htm", both built from the texts computed
// once above.
std::vector<Page> PostMarketingResearchPages(const ReportData& data) {
  const auto texts = PostMarketingResearchTexts(data);
  std::vector<Page> pages;
  pages.push_back(MakeCoverPage("様式3.htm", "<TITLE>別紙様式第３</TITLE>", {1, 2},
                                ResearchCoverLines(data, texts.TitleRow)));
  pages.push_back(MakeSheetPage("様式4.htm", "<TITLE>別紙様式第４</TITLE>", {1, 2},
                                ResearchSurveyLines(data, texts.ResearchHeading)));
  return pages;
}

// Two pages, the trial cover "治験様式3.htm" and then the trial survey "治験様式4.htm". Neither reads the
// case class.
std::vector<Page> TrialResearchPages(const ReportData& data) {
  std::vector<Page> pages;
  pages.push_back(MakeCoverPage("治験様式3.htm", "<TITLE>様式第３</TITLE>", {1, 2, 4, 5, 6},
                                TrialResearchCoverLines(data)));
  pages.push_back(MakeSheetPage("治験様式4.htm", "<TITLE>様式第４</TITLE>", {1, 2},
                                TrialResearchSurveyLines(data)));
  return pages;
}

}  // namespace corvane::report

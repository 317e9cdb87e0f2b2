/*
 * Builds the two pages of each foreign-measure family by taking the line lists of the matching
 * research pages and overwriting chosen lines with the measure's form numbers, titles, table
 * width, publication row and outline row. The marketed pair starts from ResearchCoverLines and
 * ResearchSurveyLines, and the trial pair from their trial counterparts. The numbers passed to
 * ReplaceBodyLine are positions in the lists those builders return, so they depend on that line
 * order.
 */
#include "report/forms/family_measures.h"

#include "report/forms/family_research.h"

namespace corvane::report {
namespace {

// The marketed cover and survey pages share this title; the trial pages spell out their own
// titles.
constexpr const char* kMeasureTitle =
    "医薬品　外国における製造等の中止、回収、廃棄等の措置　調査報告書";

// The publication row of the survey pages names the measure instead of the research.
std::string MeasurePublicationLine(const ReportData& data) {
  return "<TR ALIGN=CENTER HEIGHT=30><TD>一般的名称</TD><TD COLSPAN=2>" + data.ActiveSubstance +
         "</TD><TD ROWSPAN=2>外国における措置の公表状況</TD><TD ROWSPAN=2 COLSPAN=2>" +
         data.MedicalHistoryText + "</TD><TD class=x71>公表国</TD></TR>";
}

std::string MeasureOutlineLine(const std::string& outline) {
  // The grey label column is 5% wide and shows one character per line through the <BR> tags; the
  // outline text sits at the top of a row 200 high.
  return "<TR HEIGHT=200><TD BGCOLOR='D3D3D3' ALIGN=CENTER VALIGN=CENTER "
         "width='5%'>外<BR>国<BR>に<BR>お<BR>け<BR>る<BR>措<BR>置<BR>の<BR>概<BR>要</TD><TD "
         "VALIGN=TOP>" +
         outline + "</TD></TR>";
}

BodyLines MeasureCoverLines(const ReportData& data) {
  // The model's title row is replaced, so its class-dependent title is never looked up.
  BodyLines lines = ResearchCoverLines(data, {});
  ReplaceBodyLine(lines, 1, "別紙様式第５<BR>");
  ReplaceBodyLine(lines, 5, "<Table width=80%>");
  ReplaceBodyLine(lines, 6,
                  std::string("<TR ALIGN=CENTER><TD class=x70><FONT SIZE=+1><B>") + kMeasureTitle +
                      "</B></FONT></TR>");
  return lines;
}

BodyLines MeasureSurveyLines(const ReportData& data) {
  BodyLines lines = ResearchSurveyLines(data, {});
  ReplaceBodyLine(lines, 1, "<DIV ALIGN=RIGHT>別紙様式第６</DIV>");
  // The title spans six columns between an empty cell and a cell 20% wide, which gives the row
  // eight columns.
  ReplaceBodyLine(lines, 3,
                  std::string("<TR><TD HEIGHT=50 class=x70></TD><TD ALIGN=CENTER COLSPAN=6 "
                              "class=x70><FONT SIZE=+1><B>") +
                      kMeasureTitle + "</B></FONT></TD><TD class=x70 width='20%'></TD></TR>");
  ReplaceBodyLine(lines, 5, MeasurePublicationLine(data));
  // The narrative becomes the outline text, and it is inserted unchanged.
  ReplaceBodyLine(lines, 10, MeasureOutlineLine(data.Narrative));
  return lines;
}

BodyLines TrialMeasureCoverLines(const ReportData& data) {
  BodyLines lines = TrialResearchCoverLines(data);
  ReplaceBodyLine(lines, 1, "（様式第５）<BR>");
  ReplaceBodyLine(lines, 5, "<Table width=80%>");
  ReplaceBodyLine(lines, 6,
                  "<TR><TD ALIGN=CENTER class=x70><FONT "
                  "SIZE=+1><B>治験薬　外国における製造等の中止、回収、廃棄等の措置　報告書</B></"
                  "FONT></TD></TR>");
  ReplaceBodyLine(lines, 26,
                  "<TR ALIGN=CENTER HEIGHT=70><TD COLSPAN=6 "
                  "class=x70>上記のとおり治験薬の外国における措置の報告をいたします。</TD></TR>");
  return lines;
}

BodyLines TrialMeasureSurveyLines(const ReportData& data) {
  BodyLines lines = TrialResearchSurveyLines(data);
  ReplaceBodyLine(lines, 1, "<DIV ALIGN=LEFT>（様式第６）</DIV>");
  ReplaceBodyLine(lines, 3,
                  "<TR><TD HEIGHT=50 class=x70></TD><TD ALIGN=CENTER COLSPAN=6 class=x70><FONT "
                  "SIZE=+1><B>治験薬　外国における製造等の中止、回収、廃棄等の措置　調査報告書</"
                  "B></FONT></TD><TD class=x70 width='20%'></TD></TR>");
  ReplaceBodyLine(lines, 5, MeasurePublicationLine(data));
  // This line fills the cells that the publication row's two-row cells leave free: the product
  // with its sender organization in parentheses, then the occurrence country.
  ReplaceBodyLine(lines, 6,
                  "<TR ALIGN=CENTER HEIGHT=30><TD>治験又は販売名<BR>（企業名）</TD><TD COLSPAN=2>" +
                      data.MedicinalProduct + "(" + data.SenderOrganization +
                      ")</TD><TD class=x73>" + data.OccurCountryName + "</TD></TR>");
  ReplaceBodyLine(
      lines, 10,
      MeasureOutlineLine("□製造・輸入の中止　□販売中止　□回収・廃棄　□その他<BR>問題点：" +
                         data.Narrative));
  return lines;
}

}  // namespace

std::vector<Page> PostMarketingMeasurePages(const ReportData& data) {
  std::vector<Page> pages;
  // The cover page comes first, then the survey sheet.
  pages.push_back(
      MakeCoverPage("様式5.htm", "<TITLE>別紙様式第５</TITLE>", {1, 2}, MeasureCoverLines(data)));
  pages.push_back(
      MakeSheetPage("様式6.htm", "<TITLE>別紙様式第６</TITLE>", {1, 2}, MeasureSurveyLines(data)));
  return pages;
}

std::vector<Page> TrialMeasurePages(const ReportData& data) {
  std::vector<Page> pages;
  // The trial cover passes {1, 2, 4, 5, 6} where the other three pages pass {1, 2}.
  pages.push_back(MakeCoverPage("治験様式5.htm", "<TITLE>様式第５</TITLE>", {1, 2, 4, 5, 6},
                                TrialMeasureCoverLines(data)));
  pages.push_back(MakeSheetPage("治験様式6.htm", "<TITLE>様式第６</TITLE>", {1, 2},
                                TrialMeasureSurveyLines(data)));
  return pages;
}

}  // namespace corvane::report

#pragma once

// The research report families: "2" writes "様式3.htm" and "様式4.htm" for a marketed drug, "5"
// writes "治験様式3.htm" and "治験様式4.htm" for a trial drug. The foreign-measure pages are
// these pages with a few lines of their own, so the body lines are built here for both.

#include <string>
#include <vector>

#include "report/forms/page_body.h"
#include "report/forms/page_frame.h"
#include "report/forms/report_data.h"

namespace corvane::report {

// The texts family "2" sets from the case's class before its first page.
struct ResearchTexts {
  std::string TitleRow;         // the title table row of "様式3.htm"
  std::string ResearchHeading;  // the start of the heading row of "様式4.htm"
};
ResearchTexts PostMarketingResearchTexts(const ReportData& data);

BodyLines ResearchCoverLines(const ReportData& data, const std::string& title_row);  // 様式3
BodyLines ResearchSurveyLines(const ReportData& data, const std::string& heading);   // 様式4
BodyLines TrialResearchCoverLines(const ReportData& data);   // 治験様式3
BodyLines TrialResearchSurveyLines(const ReportData& data);  // 治験様式4

// The pages of families "2" and "5", in writing order.
std::vector<Page> PostMarketingResearchPages(const ReportData& data);
std::vector<Page> TrialResearchPages(const ReportData& data);

}  // namespace corvane::report

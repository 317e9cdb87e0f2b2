#pragma once

// The clinical-trial case report, family "4": the cover "治験様式1.htm" and the case sheets
// "治験様式2-1.htm" to "治験様式2-5.htm". Sheets 2-1, 2-2, 2-3 and 2-5 are the post-marketing
// sheets with a left-aligned trial label and a page marker; the cover and sheet 2-4 have
// layouts of their own.

#include <vector>

#include "report/forms/family_postmarketing_case.h"
#include "report/forms/page_frame.h"
#include "report/forms/report_data.h"

namespace corvane::report {

// The trial wording of the title row, sheet title and closing cells: the class's names when
// the case has a class, else the fixed texts that name every kind and origin.
CaseFamilyTexts TrialCaseTexts(const ReportData& data);

// The trial head of sheet `number` (1 to 5): a left-aligned label and a page marker.
SheetHead TrialSheetHead(int number, const std::string& sheet_title);

Page TrialCoverPage(const ReportData& data, const CaseFamilyTexts& texts);
Page TrialEvaluationSheet(const ReportData& data, const SheetHead& head);  // 2-4

// The six pages of family "4", in writing order.
std::vector<Page> TrialCasePages(const ReportData& data);

}  // namespace corvane::report

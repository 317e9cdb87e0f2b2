#pragma once

// The post-marketing case report: the cover "様式1.htm" and the case sheets "様式2-1.htm" to
// "様式2-5.htm". The trial case report reuses the sheets 2-1, 2-2, 2-3 and 2-5 with its own
// file names, form labels and title rows, so they are built from a SheetHead.

#include <string>
#include <vector>

#include "report/forms/page_frame.h"
#include "report/forms/report_data.h"

namespace corvane::report {

// The texts a case report family sets before its first page, from the case's class.
struct CaseFamilyTexts {
  std::string TitleRow;      // the title table row of the cover
  std::string SheetTitle;    // the first cell of every case sheet
  std::string ClosingCells;  // the closing sentence row of the cover
};

// The post-marketing wording: the class's names when the case has a class, else the fixed
// "副作用・感染症" and "国内・外国" texts.
CaseFamilyTexts PostMarketingCaseTexts(const ReportData& data);

// What differs between the families on a case sheet: the file, the form label (body line 1),
// the title row (body line 3) and the sheet title repeated further down.
struct SheetHead {
  std::string file_name;
  std::string form_label;
  std::string title_row;
  std::string sheet_title;
};

// The post-marketing head of sheet `number` (1 to 5).
SheetHead PostMarketingSheetHead(int number, const std::string& sheet_title);

Page CoverPage(const ReportData& data, const CaseFamilyTexts& texts);
Page OverviewSheet(const ReportData& data, const SheetHead& head);    // 2-1
Page OpinionSheet(const ReportData& data, const SheetHead& head);     // 2-2
Page HistorySheet(const ReportData& data, const SheetHead& head);     // 2-3
Page EvaluationSheet(const ReportData& data, const SheetHead& head);  // 2-4
Page ParentSheet(const ReportData& data, const SheetHead& head);      // 2-5

// The six pages of family "1", in writing order.
std::vector<Page> PostMarketingCasePages(const ReportData& data);

}  // namespace corvane::report

#pragma once

// The foreign-measure families: "3" writes "様式5.htm" and "様式6.htm" for a marketed drug, "6"
// writes "治験様式5.htm" and "治験様式6.htm" for a trial drug. Each page is its research
// model page with the measure's labels and fixed titles; no code table is consulted.

#include <vector>

#include "report/forms/page_frame.h"
#include "report/forms/report_data.h"

namespace corvane::report {

std::vector<Page> PostMarketingMeasurePages(const ReportData& data);
std::vector<Page> TrialMeasurePages(const ReportData& data);

}  // namespace corvane::report

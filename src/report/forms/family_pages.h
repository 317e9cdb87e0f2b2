#pragma once

#include <string>
#include <vector>

#include "report/forms/page_frame.h"
#include "report/forms/report_data.h"

namespace corvane::report {

// Throws DataError unless `format` names a form family, "1" to "6".
void RequireFormFamily(const std::string& format);

// The pages of form family `format` for the gathered case, in the order they are written.
// Throws DataError for a format that names no family.
std::vector<Page> FamilyPages(const std::string& format, const ReportData& data);

// The items the pages of family `format` read. Throws DataError for a format that names no
// family.
ItemScope FamilyItemScope(const std::string& format);

// The output mode "0", "1" or "2" as its number; throws DataError for any other text.
int ParseOutputType(const std::string& text);

}  // namespace corvane::report

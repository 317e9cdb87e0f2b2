#pragma once

// Row groups that the clinical-trial cover pages (様式第１, 第３ and 第５) share word for word.

#include <string>
#include <vector>

#include "report/forms/report_data.h"

namespace corvane::report {

// The identification row and the compound row under the title table.
std::vector<std::string> TrialIdentificationLines(const ReportData& data);

// The attachment row and the remarks cell with the report's identifiers.
std::vector<std::string> TrialRemarksLines(const ReportData& data);

// From the sender's address to the footer: sender, receiver and the regulator's receipt fields.
std::vector<std::string> TrialSignatureLines(const ReportData& data);

}  // namespace corvane::report

/*
 * Maps the main window's format digit, "1" to "6", to the builder of that family's pages and to
 * the scope of items those pages read. It also checks the output-type text. Any other text for
 * either argument throws DataError with kBadArgument and the text given. The lookup scans the six
 * entries in order.
 */
#include "report/forms/family_pages.h"

#include "core/error.h"
#include "report/forms/family_measures.h"
#include "report/forms/family_postmarketing_case.h"
#include "report/forms/family_research.h"
#include "report/forms/family_trial_case.h"

namespace corvane::report {
namespace {

using FamilyBuilder = std::vector<Page> (*)(const ReportData&);

// The form families by the main window's digit.
struct Family {
  // The format is compared as a whole string, so "01" or " 1" matches no family.
  const char* format;
  const char* caption;
  FamilyBuilder pages;
  ItemScope items;  // what its pages read
};

// The two case families read every item; the research and measure families read without the case
// sections.
constexpr Family kFamilies[] = {
    {"1", "市販後症例報告", PostMarketingCasePages, ItemScope::kAll},
    {"2", "市販後研究報告", PostMarketingResearchPages, ItemScope::kWithoutCaseSections},
    {"3", "市販後外国措置", PostMarketingMeasurePages, ItemScope::kWithoutCaseSections},
    {"4", "治験症例報告", TrialCasePages, ItemScope::kAll},
    {"5", "治験研究報告", TrialResearchPages, ItemScope::kWithoutCaseSections},
    {"6", "治験外国措置", TrialMeasurePages, ItemScope::kWithoutCaseSections},
};

const Family* FindFamily(const std::string& format) {
  for (const auto& family : kFamilies) {
    if (format == family.format) return &family;
  }
  return nullptr;
}

}  // namespace

void RequireFormFamily(const std::string& format) {
  if (FindFamily(format) == nullptr) {
    throw DataError(error_code::kBadArgument, "様式は 1 から 6 のいずれかでなければなりません",
                    format);
  }
}

// The check runs first, so the pointer FindFamily returns here is never null.
std::vector<Page> FamilyPages(const std::string& format, const ReportData& data) {
  RequireFormFamily(format);
  return FindFamily(format)->pages(data);
}

ItemScope FamilyItemScope(const std::string& format) {
  RequireFormFamily(format);
  return FindFamily(format)->items;
}

int ParseOutputType(const std::string& text) {
  // Only these three exact one-character texts are accepted; the value comes from subtracting '0',
  // so "2" gives 2.
  if (text == "0" || text == "1" || text == "2") return text[0] - '0';
  throw DataError(error_code::kBadArgument,
                  "出力コード形態は 0、1、2 のいずれかでなければなりません", text);
}

}  // namespace corvane::report

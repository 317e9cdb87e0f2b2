#include "report/forms/output_html.h"

#include <exception>
#include <optional>
#include <vector>

#include "core/error.h"
#include "db/database.h"
#include "report/forms/family_measures.h"
#include "report/forms/family_postmarketing_case.h"
#include "report/forms/family_research.h"
#include "report/forms/family_trial_case.h"
#include "report/forms/page_frame.h"
#include "report/forms/report_data.h"

namespace corvane::report {
namespace {

// The number shown for a failure that is not one of the program's own errors.
constexpr int kInternalError = 51;

using FamilyPages = std::vector<Page> (*)(const ReportData&);

// The form families by the main window's digit.
struct Family {
  const char* format;
  const char* caption;
  FamilyPages pages;
  ItemScope items;  // what its pages read
};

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

int ParseOutputType(const std::string& text) {
  if (text == "0" || text == "1" || text == "2") return text[0] - '0';
  throw DataError(error_code::kBadArgument,
                  "出力コード形態は 0、1、2 のいずれかでなければなりません", text);
}

// Gathers the case and builds the pages of the chosen family; a format outside the families
// gives no pages. Throws when the database fails.
std::vector<Page> MakePages(const Session& session) {
  const int output_type = ParseOutputType(session.OutPutType);
  db::Database db(session.DataSource);
  const db::ReadTransaction reading(db);
  const Family* family = FindFamily(session.OutPutFormat);
  // A format outside the families still reads the whole case, so a database that cannot be
  // read fails the same way whatever the format.
  const auto data = GatherReportData(db, session.ID, session.Version, output_type,
                                     family != nullptr ? family->items : ItemScope::kAll);
  if (family == nullptr) return {};
  return family->pages(data);
}

}  // namespace

bool OutPut_html(const Session& session, Notifier& notifier) {
  try {
    WritePages(session.TargetDir, MakePages(session));
  } catch (const Error& e) {
    notifier.Failure("ERROR" + std::to_string(e.code()) + "が発生しました。\r\n" + e.Describe());
    return false;
  } catch (const std::exception& e) {
    // Out of memory on a huge stored value, say: the program must live on.
    notifier.Failure("ERROR" + std::to_string(kInternalError) + "が発生しました。\r\n" + e.what());
    return false;
  }
  notifier.Message("症例データは、\r\n" + session.TargetDir + "に、出力されました。");
  return true;
}

}  // namespace corvane::report

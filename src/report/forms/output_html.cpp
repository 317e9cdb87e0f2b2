#include "report/forms/output_html.h"

#include <exception>
#include <optional>
#include <vector>

#include "core/error.h"
#include "core/paths.h"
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
};

constexpr Family kFamilies[] = {
    {"1", "市販後症例報告", PostMarketingCasePages},
    {"2", "市販後研究報告", PostMarketingResearchPages},
    {"3", "市販後外国措置", PostMarketingMeasurePages},
    {"4", "治験症例報告", TrialCasePages},
    {"5", "治験研究報告", TrialResearchPages},
    {"6", "治験外国措置", TrialMeasurePages},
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
  const auto data = GatherReportData(db, session.ID, session.Version, output_type);
  const Family* family = FindFamily(session.OutPutFormat);
  if (family == nullptr) return {};
  return family->pages(data);
}

std::vector<std::string> PagePaths(const std::string& folder, const std::vector<Page>& pages) {
  std::vector<std::string> paths;
  for (const auto& page : pages) paths.push_back(core::JoinPath(folder, page.file_name));
  return paths;
}

}  // namespace

bool OutPut_html(const Session& session, Notifier& notifier) {
  return OutPut_html(session, notifier, {});
}

bool OutPut_html(const Session& session, Notifier& notifier,
                 const WrittenPagesStep& after_writing) {
  try {
    const auto pages = MakePages(session);
    WritePages(session.TargetDir, pages);
    if (after_writing) after_writing(PagePaths(session.TargetDir, pages));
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

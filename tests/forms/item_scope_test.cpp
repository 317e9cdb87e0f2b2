// The research and foreign-measure families gather only the items their pages read: for every
// case and output mode their pages must be exactly the pages made from every item.

#include <gtest/gtest.h>

#include <string>

#include "forms/forms_test_support.h"
#include "report/forms/family_measures.h"
#include "report/forms/family_research.h"
#include "report/forms/page_frame.h"
#include "report/forms/report_data.h"

namespace corvane::report {
namespace {

using test::CaseDatabase;

struct Family {
  const char* format;
  std::vector<Page> (*pages)(const ReportData&);
};

const Family kFamilies[] = {
    {"2", PostMarketingResearchPages},
    {"3", PostMarketingMeasurePages},
    {"5", TrialResearchPages},
    {"6", TrialMeasurePages},
};

// The cases: the post-marketing and trial fixtures and the demo case.
struct Source {
  const char* name;
  const char* script;  // empty for the demo case
  const char* id;
};

const Source kSources[] = {
    {"fixture", "fixture_case.sql", "JP-FIX-0001"},
    {"trial", "trial_case.sql", "JP-TRIAL-0001"},
    {"demo", "", ""},
};

TEST(ItemScopeTest, FamiliesWithoutCaseSectionsWriteThePagesOfEveryItem) {
  for (const auto& source : kSources) {
    CaseDatabase cases;
    std::string id = source.id;
    if (*source.script != '\0') {
      cases.RunScript(source.script);
    } else {
      id = test::ImportDemoCase(cases);
      ASSERT_FALSE(id.empty()) << "the demo case did not import from data/demo";
    }
    for (int mode = 0; mode <= 2; ++mode) {
      const auto every = GatherReportData(cases.db(), id, "1", mode, ItemScope::kAll);
      const auto outline =
          GatherReportData(cases.db(), id, "1", mode, ItemScope::kWithoutCaseSections);
      for (const auto& family : kFamilies) {
        const auto expected = family.pages(every);
        const auto actual = family.pages(outline);
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
          EXPECT_EQ(actual[i].file_name, expected[i].file_name);
          EXPECT_EQ(actual[i].lines, expected[i].lines)
              << source.name << " case, mode " << mode << ", family " << family.format << ", "
              << expected[i].file_name;
        }
      }
    }
  }
}

TEST(ItemScopeTest, TheOutlineLeavesTheCaseSectionsEmpty) {
  CaseDatabase cases;
  cases.RunScript("fixture_case.sql");
  const auto every = GatherReportData(cases.db(), "JP-FIX-0001", "1", 2, ItemScope::kAll);
  const auto outline =
      GatherReportData(cases.db(), "JP-FIX-0001", "1", 2, ItemScope::kWithoutCaseSections);
  // The fixture fills these, so an empty outline item is the scope at work, not the data.
  for (const auto item : {&ReportData::DrugTable, &ReportData::ReactionTable,
                          &ReportData::TestResultTable, &ReportData::MeddraVersions1}) {
    EXPECT_FALSE((every.*item).empty());
    EXPECT_TRUE((outline.*item).empty());
  }
  EXPECT_EQ(outline.Narrative, every.Narrative);
  EXPECT_EQ(outline.ActiveSubstance, every.ActiveSubstance);
}

}  // namespace
}  // namespace corvane::report

// The PDFs that `corvane-cli report --pdf` writes beside the pages, read back with the poppler
// tools: paper, sheets, embedded fonts and the text a reader copies or searches.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "print/pdf_test_support.h"
#include "support/case_names.h"

namespace corvane::test {
namespace {

struct FamilyCase {
  const char* name;
  const char* format;
  std::vector<std::string> pages;
};

const FamilyCase kFamilies[] = {
    {"PostMarketingCase", "1", {"様式1", "様式2-1", "様式2-2", "様式2-3", "様式2-4", "様式2-5"}},
    {"PostMarketingResearch", "2", {"様式3", "様式4"}},
    {"PostMarketingMeasure", "3", {"様式5", "様式6"}},
    {"TrialCase",
     "4",
     {"治験様式1", "治験様式2-1", "治験様式2-2", "治験様式2-3", "治験様式2-4", "治験様式2-5"}},
    {"TrialResearch", "5", {"治験様式3", "治験様式4"}},
    {"TrialMeasure", "6", {"治験様式5", "治験様式6"}},
};

void PrintTo(const FamilyCase& family, std::ostream* out) { *out << family.name; }

bool IsCaseSheet(const std::string& page) {
  return page.starts_with("様式2-") || page.starts_with("治験様式2-");
}

// Values a page must show beside the case key and the suspect drug; the dosage form and the
// highlight are the codes the print output turns into text.
std::vector<std::string> PageValues(const std::string& page) {
  if (page == "様式1") return {"デモ製薬株式会社"};
  if (page == "様式2-1" || page == "治験様式2-1") return {"錠剤", "報告者が強調（重篤）"};
  if (page == "様式2-3") return {"ALT（GPT）"};
  return {};
}

class DemoPdfs : public testing::TestWithParam<FamilyCase> {};

TEST_P(DemoPdfs, EveryPageIsOneA4SheetWithEmbeddedFontsAndTheCaseText) {
  if (!RequirePdfTools()) return;
  CaseDatabase cases;
  const auto id = ImportDemoCase(cases);
  ASSERT_FALSE(id.empty());
  const auto& family = GetParam();
  const auto run = RunCli(cases, {"report", "--id", id, "--version", "1", "--format", family.format,
                                  "--work-dir", cases.work_dir(), "--pdf"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  for (const auto& page : family.pages) {
    SCOPED_TRACE(page);
    const auto facts = ReadPdf(cases.work_dir() + page + ".pdf");
    EXPECT_EQ(facts.pages, 1);
    EXPECT_TRUE(facts.a4);
    EXPECT_EQ(facts.landscape, IsCaseSheet(page));
    EXPECT_TRUE(facts.all_embedded);
    EXPECT_TRUE(std::any_of(facts.fonts.begin(), facts.fonts.end(), [](const auto& font) {
      return font.find("IPA") != std::string::npos;
    })) << testing::PrintToString(facts.fonts);
    const std::string text = facts.sheet_texts.empty() ? "" : facts.sheet_texts[0];
    auto values = PageValues(page);
    values.insert(values.end(), {"JP-DEMO-0001－1", "コルバプロフェン"});
    for (const auto& value : values) EXPECT_NE(text.find(value), std::string::npos) << value;
  }
}

INSTANTIATE_TEST_SUITE_P(Families, DemoPdfs, testing::ValuesIn(kFamilies), NameOfCase());

TEST(PdfOutput, PagesStayByteForByteWhatTheyAreWithoutPdf) {
  CaseDatabase cases;
  const auto id = ImportDemoCase(cases);
  ASSERT_FALSE(id.empty());
  const std::string plain = cases.work_dir() + "plain/";
  const std::string printed = cases.work_dir() + "printed/";
  std::filesystem::create_directories(plain);
  std::filesystem::create_directories(printed);
  ASSERT_EQ(RunCli(cases, {"report", "--id", id, "--version", "1", "--work-dir", plain}).exit_code,
            0);
  const auto run =
      RunCli(cases, {"report", "--id", id, "--version", "1", "--work-dir", printed, "--pdf"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  for (const auto& name : FileNames(plain)) {
    EXPECT_EQ(ReadBytes(printed + name), ReadBytes(plain + name)) << name;
  }
  EXPECT_EQ(FileNames(printed).size(), 2 * FileNames(plain).size());
}

// Sixty reactions, each with a reported term long enough to wrap over several lines of its
// cell, so that a row cut by a sheet's edge would leave its words on two sheets.
void InsertLongCase(CaseDatabase& cases) {
  cases.Insert("safetyreport", {{"safetyreportid", "JP-LONG-1"}});
  for (int n = 1; n <= 60; ++n) {
    const auto tag = "R" + std::string(n < 10 ? "0" : "") + std::to_string(n);
    std::string term;
    for (char part = 'a'; part <= 'f'; ++part) term += tag + part + " ";
    cases.Insert("reaction", {{"S_Num", int64_t{n}},
                              {"primarysourcereaction", term},
                              {"termhighlighted", "3"},
                              {"reactionoutcome", "1"}});
  }
}

TEST(PdfOutput, ALongReactionTableFlowsOntoFurtherSheetsWithWholeRowsAndItsHeads) {
  if (!RequirePdfTools()) return;
  CaseDatabase cases;
  InsertLongCase(cases);
  const auto run = RunCli(cases, {"report", "--id", CaseDatabase::kId, "--version", "1",
                                  "--work-dir", cases.work_dir(), "--pdf"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const auto facts = ReadPdf(cases.work_dir() + "様式2-1.pdf");
  ASSERT_GE(facts.pages, 2);
  for (const auto& sheet : facts.sheet_texts) {
    EXPECT_NE(sheet.find("重要性"), std::string::npos) << "heads not repeated:\n" << sheet;
  }
  for (int n = 1; n <= 60; ++n) {
    const auto tag = "R" + std::string(n < 10 ? "0" : "") + std::to_string(n);
    int sheets_with_a = 0;
    int sheets_with_f = 0;
    for (const auto& sheet : facts.sheet_texts) {
      if (sheet.find(tag + "a") == std::string::npos) continue;
      ++sheets_with_a;
      sheets_with_f += sheet.find(tag + "f") != std::string::npos;
    }
    EXPECT_EQ(sheets_with_a, 1) << tag;
    EXPECT_EQ(sheets_with_f, 1) << tag << " is cut across two sheets";
  }
}

}  // namespace
}  // namespace corvane::test

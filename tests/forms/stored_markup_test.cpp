// Stored text is shown as text on every page: a case whose every stored text holds "<b>" gives
// pages in which each of them reads "&lt;b&gt;" and none is markup.

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <set>
#include <string>

#include "core/text_codec.h"
#include "forms/forms_test_support.h"

namespace corvane::report {
namespace {

using test::CaseDatabase;
namespace fs = std::filesystem;

constexpr char kMarkup[] = "<b>";

// Every stored text but the case key, the occurrence numbers and values of digits alone (dates,
// numbers and numeric codes, which decide what a page shows) gets kMarkup at its end.
void MarkEveryStoredText(db::Database& db) {
  const std::vector<std::string> kept = {"ID", "Version", "S_Num", "SS_Num", db::kStoredOrder};
  const std::string not_only_digits = db.IsServer() ? " ~ '[^0-9]'" : " GLOB '*[^0-9]*'";
  db::Transaction transaction(db);
  for (const char* definitions : {"TC_elements", "TC_MHLW_elements"}) {
    for (const auto& row : db.Query(std::string("SELECT DISTINCT name FROM ") + definitions)) {
      const auto table = row.Text("name");
      for (const auto& column : db.Columns(table)) {
        if (std::any_of(kept.begin(), kept.end(),
                        [&](const std::string& key) { return db::SameName(key, column); })) {
          continue;
        }
        const auto quoted = db::Database::Quote(column);
        db.Execute("UPDATE " + db::Database::Quote(table) + " SET " + quoted + " = " + quoted +
                       " || ? WHERE " + quoted + not_only_digits,
                   {std::string(kMarkup)});
      }
    }
  }
  transaction.Commit();
}

// The fixture cases of the pages and of the section builders, and the demo case: between them
// every section of every family has rows.
std::vector<std::string> LoadCases(CaseDatabase& cases) {
  {
    db::Transaction transaction(cases.db());
    cases.RunScript("fixture_case.sql");
    cases.RunScript("trial_case.sql");
    cases.db().ExecuteScript(test::ReadBytes(test::TestDataDir() + "/blocks/case.sql"));
    transaction.Commit();
  }
  return {"JP-FIX-0001", "JP-TRIAL-0001", "BLK-1", test::ImportDemoCase(cases)};
}

// The page around the first kMarkup, for the failure message.
std::string Around(const std::string& page, size_t at) {
  const size_t from = at < 80 ? 0 : at - 80;
  return page.substr(from, 160);
}

TEST(StoredMarkupTest, NoStoredTextReachesAnyPageOfAnyFamilyAsMarkup) {
  CaseDatabase cases;
  const auto ids = LoadCases(cases);
  ASSERT_FALSE(ids.back().empty()) << "the demo case did not import from data/demo";
  MarkEveryStoredText(cases.db());
  for (const auto& id : ids) {
    for (const char* format : {"1", "2", "3", "4", "5", "6"}) {
      for (const char* mode : {"0", "1", "2"}) {
        SCOPED_TRACE("case " + id + ", format " + format + ", mode " + mode);
        const auto session = cases.ReportSession(id, format, mode);
        fs::remove_all(session.TargetDir);
        fs::create_directories(session.TargetDir);
        RecordingNotifier notifier;
        ASSERT_TRUE(test::RunReport(session, notifier)) << testing::PrintToString(notifier.Texts());
        for (const auto& entry : fs::directory_iterator(session.TargetDir)) {
          const auto name = entry.path().filename().string();
          const auto page =
              core::DecodeToUtf8(test::ReadBytes(entry.path()), core::Encoding::kCp932);
          const auto at = page.find(kMarkup);
          EXPECT_EQ(at, std::string::npos)
              << name << " shows stored markup: ..." << Around(page, at) << "...";
          EXPECT_NE(page.find("&lt;b&gt;"), std::string::npos) << name << " shows no stored text";
        }
      }
    }
  }
}

}  // namespace
}  // namespace corvane::report

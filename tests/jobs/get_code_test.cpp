/*
 * Tests for the code-filling job, which replaces stored codes in the fields listed in
 * TC_OutsideCode with names looked up in dictionary files. Under output pattern 1 the result is
 * written as "name(code)", and under pattern 2 as the bare name. Each round gets a fresh default
 * database and a copy of the test dictionaries in a numbered folder, and the session names case
 * JP-TEST-0001, version 1. Run clears the notifier and builds the job's environment and request
 * from that session. The tests check the value stored per S_Num and the single message sent, and
 * check that a refusal leaves every value as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/paths.h"
#include "db/database.h"
#include "jobs/get_code_job.h"
#include "jobs/session_jobs.h"
#include "support/test_support.h"

namespace corvane::jobs {
namespace {

constexpr const char* kDone = "外部コード情報を取得いたしました。";
// The case the session names; rows under any other id must stay untouched.
constexpr const char* kCaseId = "JP-TEST-0001";

// A default case database and a copy of the test dictionaries, with a session on them.
class GetCodeTest : public ::testing::Test {
 protected:
  void SetUp() override { StartAfresh(); }

  // A new database and dictionary folder, for tests that go through several rounds.
  void StartAfresh() {
    // round_ is raised before use, so SetUp's call uses folder "1/" and each later StartAfresh
    // gets a new, empty folder.
    const auto folder = dir_.dir() + std::to_string(++round_) + "/";
    std::filesystem::create_directories(folder);
    session_.DataSource = test::MakeDefaultDatabase(folder + "corvane.db");
    session_.CodeDir = folder + "dict/";
    // The dictionary files are copied, so a test may rewrite or remove one in dict/ without
    // changing the shared test data.
    std::filesystem::copy(core::JoinPath(test::TestDataDir(), "codes"), session_.CodeDir);
    session_.ID = kCaseId;
    session_.Version = "1";
  }

  // Writes one row of the case, with Version 1 and the given S_Num; a test's rows are told apart
  // only by S_Num.
  void Insert(const std::string& table, int s_num, const std::string& field, db::Param value,
              const std::string& id = kCaseId) {
    db::Database db(session_.DataSource);
    db.InsertRow(table, {{"ID", id}, {"Version", "1"}, {"S_Num", s_num}, {field, value}});
  }

  // Reads back one field of the row keyed by id, Version 1 and S_Num.
  db::Value Stored(const std::string& table, int s_num, const std::string& field,
                   const std::string& id = kCaseId) {
    db::Database db(session_.DataSource);
    const auto rows =
        db.Query("SELECT " + db::Database::Quote(field) + " FROM " + db::Database::Quote(table) +
                     " WHERE ID = ? AND Version = '1' AND S_Num = ?",
                 {id, int64_t{s_num}});
    // rows.at(0) throws if no such row exists; a Null field comes back as an empty Value and so
    // equals std::nullopt.
    return rows.at(0)[0];
  }

  bool Run() {
    notifier_.Clear();
    // Only done is returned; the messages stay in notifier_ for the test to read.
    return GetCode(EnvironmentOf(session_), GetCodeRequestOf(session_), notifier_).done;
  }

  test::TempDir dir_;
  int round_ = 0;
  Session session_;
  RecordingNotifier notifier_;
};

// One stored value, the pattern it runs under, and what the field must hold after the run.
struct Case {
  const char* table;
  const char* field;
  db::Value value;
  const char* pattern;
  db::Value expected;
};

const Case kCases[] = {
    {"reaction", "reactionmeddrapt", "10019211", "1", "頭痛(10019211)"},
    {"reaction", "reactionmeddrapt", "10019211", "2", "頭痛"},
    // A code the dictionary does not hold keeps its value, for a run with the right one.
    {"reaction", "reactionmeddrapt", "99999999", "1", "99999999"},
    {"reaction", "reactionmeddrapt", "99999999", "2", "99999999"},
    // The dictionary holds 0010037087: keys are compared exactly.
    {"reaction", "reactionmeddrapt", "10037087", "2", "10037087"},
    {"reaction", "reactionmeddrapt", "1001921A", "2", "1001921A"},
    {"reaction", "reactionmeddrapt", "頭痛(10019211)", "1", "頭痛(10019211)"},
    {"reaction", "reactionmeddrapt", "", "2", ""},
    {"reaction", "reactionmeddrapt", std::nullopt, "2", std::nullopt},
    {"reaction", "reactionmeddrallt", "10019211", "2", "頭痛（LLT）"},
    {"drug", "drugindication", "10022437", "1", "不眠症(10022437)"},
    {"drug", "medicinalproduct", "1149019F1", "1", "テスト錠A(1149019F1)"},
    {"drug", "medicinalproduct", "2171014F1", "2", "テスト錠B"},
    {"drug", "medicinalproduct", "123456789", "2", "九文字のコード"},
    {"drug", "medicinalproduct", "1234567890", "2", "1234567890"},
    {"drug", "medicinalproduct", "1234錠錠錠錠錠", "2", "漢字を含むコード"},
    {"drug", "medicinalproduct", "12A456789", "2", "12A456789"},
    {"drug", "medicinalproduct", "3399007H1", "2", "3399007H1"},
    // A pattern other than 1 or 2 changes nothing.
    {"reaction", "reactionmeddrapt", "10019211", "3", "10019211"},
    {"drug", "medicinalproduct", "1149019F1", "", "1149019F1"},
};

// An empty Value becomes a null Param, so the row stores SQL NULL, not empty text.
db::Param ToParam(const db::Value& value) { return value ? db::Param(*value) : db::Param(nullptr); }

TEST_F(GetCodeTest, FillsEveryListedFieldByPatternAndASecondRunChangesNothing) {
  // Each pattern gets its own fresh database. Its rows take S_Num 1, 2, ... in kCases order, and
  // counting the same way when reading back finds them again. For example, pattern "1" gives 5
  // rows and pattern "2" gives 13.
  for (const char* pattern : {"1", "2", "3", ""}) {
    SCOPED_TRACE(std::string("pattern ") + pattern);
    StartAfresh();
    int s_num = 0;
    for (const auto& c : kCases) {
      if (std::string_view(c.pattern) == pattern)
        Insert(c.table, ++s_num, c.field, ToParam(c.value));
    }
    // Another case with the same code is not touched.
    Insert("reaction", 1, "reactionmeddrapt", "10019211", "JP-OTHER");
    session_.OutputPattern = pattern;
    // Only patterns 1 and 2 name kept codes. Pattern 2 names three, while values also left as they
    // were, such as 1001921A, 1234567890 or 12A456789, are not counted; patterns "3" and "" get
    // the plain success text.
    const std::map<std::string, std::string> done = {
        {"1",
         std::string(kDone) + "\r\n辞書にないコードが 1 件あり、そのまま残しました（99999999）。"},
        {"2", std::string(kDone) +
                  "\r\n辞書にないコードが 3 件あり、そのまま残しました（99999999、10037087、"
                  "3399007H1）。"}};
    // The second run sees the values the first wrote and must leave them as they are and send the
    // same text; under pattern 2 the three kept codes are named again.
    for (int run = 1; run <= 2; ++run) {
      ASSERT_TRUE(Run());
      EXPECT_EQ(notifier_.Texts(),
                std::vector<std::string>{done.contains(pattern) ? done.at(pattern) : kDone});
      s_num = 0;
      for (const auto& c : kCases) {
        if (std::string_view(c.pattern) != pattern) continue;
        SCOPED_TRACE(std::string(c.field) + " " + c.value.value_or("Null") + " run " +
                     std::to_string(run));
        EXPECT_EQ(Stored(c.table, ++s_num, c.field), c.expected);
      }
    }
    // Checked after both runs of the pattern.
    EXPECT_EQ(Stored("reaction", 1, "reactionmeddrapt", "JP-OTHER"), "10019211");
  }
}

TEST_F(GetCodeTest, CaseNotStoredIsRefusedNamingTheKey) {
  Insert("reaction", 1, "reactionmeddrapt", "10019211", "JP-OTHER");
  // Only JP-OTHER rows exist, so the session's key is not stored and the run is refused.
  EXPECT_FALSE(Run());
  // The refusal is the only message, with no success text beside it.
  ASSERT_EQ(notifier_.Texts().size(), 1u);
  EXPECT_NE(notifier_.Failures().at(0).find("safetyreportid JP-TEST-0001 / safetyreportversion 1"),
            std::string::npos)
      << notifier_.Failures()[0];
}

// The wrong file, or an empty one, holds no line of the dictionary's layout: looking codes up
// in it would only say that none is known.
TEST_F(GetCodeTest, DictionaryWithoutAUsableLineIsRefusedAndNothingChanges) {
  // Neither content has a line in the layout code$name$ that the partial dictionary test writes.
  for (const char* content : {"", "no dollar sign here\r\n\r\n"}) {
    SCOPED_TRACE(content);
    StartAfresh();
    Insert("reaction", 1, "reactionmeddrapt", "10019211");
    test::WriteBytes(session_.CodeDir + "pt_j.asc", content);
    EXPECT_FALSE(Run());
    ASSERT_EQ(notifier_.Failures().size(), 1u);
    EXPECT_NE(notifier_.Failures()[0].find("pt_j.asc: 辞書ファイルに使える行がありません"),
              std::string::npos)
        << notifier_.Failures()[0];
    // The refusal comes before any write, so the code stays.
    EXPECT_EQ(Stored("reaction", 1, "reactionmeddrapt"), "10019211");
  }
}

// A dictionary that lacks some codes fills the others; a later run with a fuller dictionary
// fills the rest, since their codes were kept.
TEST_F(GetCodeTest, PartialDictionaryFillsWhatItHoldsAndALaterRunTheRest) {
  Insert("reaction", 1, "reactionmeddrapt", "10019211");
  Insert("reaction", 2, "reactionmeddrapt", "10047700");
  // Kept so that the full dictionary can be put back for the second run.
  const auto full = test::ReadBytes(session_.CodeDir + "pt_j.asc");
  test::WriteBytes(session_.CodeDir + "pt_j.asc", "10019211$Headache$\r\n");
  ASSERT_TRUE(Run());
  EXPECT_NE(
      notifier_.Texts().at(0).find("辞書にないコードが 1 件あり、そのまま残しました（10047700）"),
      std::string::npos);
  EXPECT_EQ(Stored("reaction", 1, "reactionmeddrapt"), "Headache");
  EXPECT_EQ(Stored("reaction", 2, "reactionmeddrapt"), "10047700");

  test::WriteBytes(session_.CodeDir + "pt_j.asc", full);
  ASSERT_TRUE(Run());
  // Only 10047700 was still a code, and it is now found, so no kept code is named; "Headache" is
  // not a dictionary code and stays.
  EXPECT_EQ(notifier_.Texts(), std::vector<std::string>{kDone});
  EXPECT_EQ(Stored("reaction", 1, "reactionmeddrapt"), "Headache");
  EXPECT_EQ(Stored("reaction", 2, "reactionmeddrapt"), "嘔吐");
}

// The reaction's preferred term comes before its lowest level term in TC_OutsideCode, so the
// first value is already written when the missing dictionary is found.
TEST_F(GetCodeTest, MissingDictionaryLeavesEveryValueAsItWas) {
  Insert("reaction", 1, "reactionmeddrapt", "10019211");
  Insert("reaction", 2, "reactionmeddrallt", "10019211");
  std::filesystem::remove(session_.CodeDir + "llt_j.asc");
  EXPECT_FALSE(Run());
  ASSERT_EQ(notifier_.Failures().size(), 1u);
  EXPECT_NE(notifier_.Failures()[0].find("llt_j.asc"), std::string::npos);
  // The failure is the only message; no success text follows it.
  EXPECT_EQ(notifier_.Texts().size(), 1u);
  // Even the preferred term, already written when the failure was found, holds its code again, so
  // the run's changes are undone as a whole.
  EXPECT_EQ(Stored("reaction", 1, "reactionmeddrapt"), "10019211");
  EXPECT_EQ(Stored("reaction", 2, "reactionmeddrallt"), "10019211");
}

TEST_F(GetCodeTest, UnknownTableOrColumnIsRefusedBeforeAnythingChanges) {
  // Each row is a TC_OutsideCode entry naming a table or column that cannot be used, and named is
  // the text the failure must quote. The third table name carries a quote and SQL text, and must
  // be refused as unknown. A Null table is reported by naming TC_OutsideCode.
  const struct {
    db::Param table;
    db::Param field;
    const char* named;
  } rows[] = {
      {"nosuchtable", "reactionmeddrapt", "nosuchtable"},
      {"reaction", "nosuchcolumn", "nosuchcolumn"},
      {"reaction\" SET reactionmeddrapt = 'x' --", "reactionmeddrapt", "SET reactionmeddrapt"},
      {nullptr, "reactionmeddrapt", "TC_OutsideCode"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.named);
    StartAfresh();
    Insert("reaction", 1, "reactionmeddrapt", "10019211");
    db::Database(session_.DataSource)
        .InsertRow("TC_OutsideCode",
                   {{"Table", row.table}, {"CODE", "pt_j.asc"}, {"Field", row.field}});
    EXPECT_FALSE(Run());
    ASSERT_EQ(notifier_.Failures().size(), 1u);
    EXPECT_NE(notifier_.Failures()[0].find(row.named), std::string::npos)
        << notifier_.Failures()[0];
    // An unchanged value shows the check comes before any write.
    EXPECT_EQ(Stored("reaction", 1, "reactionmeddrapt"), "10019211");
  }
}

TEST_F(GetCodeTest, MissingDatabaseIsReported) {
  // none.db is never created; the failure must name the file.
  session_.DataSource = dir_.File("none.db");
  EXPECT_FALSE(Run());
  ASSERT_EQ(notifier_.Failures().size(), 1u);
  EXPECT_NE(notifier_.Failures()[0].find("none.db"), std::string::npos);
}

}  // namespace
}  // namespace corvane::jobs

/*
 * Checks the code text lookups (the one-off LookupCodeText and LookupMhlwCodeText, and the kept
 * CodeTexts) against a scratch database that holds only the code tables and the few rows the
 * fixture inserts. The fixture stores element-keyed rows in TC_ICSR_CODE, one row of code "X" in
 * each kind table and one class-keyed row in TC_MHLW_CODE. The tests then compare found and missed
 * lookups per mode, check that kept texts agree with the one-off lookups in any order, and show
 * that a missing code table surfaces as DbError.
 */
#include <gtest/gtest.h>

#include "core/error.h"
#include "report/blocks/blocks.h"
#include "report/blocks/code_texts.h"
#include "scratch_database.h"

namespace corvane::report {
namespace {

class CodeLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_.CodeTables();
    scratch_.Insert("TC_ICSR_CODE", {{"DTD", "reactionoutcome"}, {"code", "1"}, {"kanj", "回復"}});
    scratch_.Insert("TC_ICSR_CODE", {{"DTD", "actiondrug"}, {"code", "2"}, {"kanj", "減量"}});
    // A row whose code is the empty text, so an empty code has exactly one row it may match.
    scratch_.Insert("TC_ICSR_CODE", {{"DTD", "patientsex"}, {"code", ""}, {"kanj", "空"}});
    // A null text in a found row, to tell "found but empty" apart from the fallback for a miss.
    scratch_.Insert("TC_ICSR_CODE", {{"DTD", "patientsex"}, {"code", "9"}, {"kanj", nullptr}});
    // An apostrophe in a stored code, matched below only by the same code, which shows the code is
    // bound as a value.
    scratch_.Insert("TC_ICSR_CODE", {{"DTD", "testname"}, {"code", "O'Neil"}, {"kanj", "検査"}});
    const char* tables[] = {"form", "ISO3166", "route", "test", "time", "unit", "company"};
    // Each kind table gets its own text, "表" followed by the table name, so a result shows which
    // table answered; for example kind "unit" must give "表unit".
    for (const std::string table : tables) {
      scratch_.Insert("TC_" + table, {{"code", "X"}, {"kanj", "表" + table}});
    }
    // The only MHLW row: a lookup must match all three of element, class and code to find it.
    scratch_.Insert(
        "TC_MHLW_CODE",
        {{"DTD", "mhlwadmicsrcasenumclass"}, {"class", "001"}, {"code", "1"}, {"kanj", "副作用"}});
  }
  db::Database& db() { return scratch_.db(); }

 private:
  test::ScratchDatabase scratch_;
};

// A found code gives its text in every mode; only a miss differs by mode. Mode 2 gives the bare
// code, while modes 0 and 1 append " Error". For example, "2" under reactionoutcome exists only
// for actiondrug, so mode 2 gives "2" and mode 1 gives "2 Error".
TEST_F(CodeLookup, FoundAndFallbackTextsPerMode) {
  struct Case {
    const char* element;
    const char* code;
    const char* kind;
    int mode;
    const char* expected;
  } cases[] = {
      {"reactionoutcome", "1", "ICSR_CODE", 0, "回復"},
      {"reactionoutcome", "1", "ICSR_CODE", 2, "回復"},
      // The code exists under another element only.
      {"reactionoutcome", "2", "ICSR_CODE", 2, "2"},
      {"reactionoutcome", "2", "ICSR_CODE", 1, "2 Error"},
      {"reactionoutcome", "2", "ICSR_CODE", 0, "2 Error"},
      // An empty code matches only a row whose code is empty.
      {"patientsex", "", "ICSR_CODE", 1, "空"},
      {"reactionoutcome", "", "ICSR_CODE", 2, ""},
      {"reactionoutcome", "", "ICSR_CODE", 0, " Error"},
      // A row without text gives an empty text, not the fallback.
      {"patientsex", "9", "ICSR_CODE", 1, ""},
      // Kinds are compared exactly.
      {"", "X", "iso3166", 2, "X"},
      {"", "X", "iso3166", 1, "X Error"},
      // A code is a value, never SQL: an apostrophe matches only the same code.
      {"testname", "O'Neil", "ICSR_CODE", 1, "検査"},
      {"reactionoutcome", "1' OR '1'='1", "ICSR_CODE", 2, "1' OR '1'='1"},
      // The fallback is a stored value on a page.
      {"reactionoutcome", "<b>", "ICSR_CODE", 1, "&lt;b&gt; Error"},
  };
  // The streamed key names the failing case, because the table of cases shares one EXPECT line.
  for (const auto& c : cases) {
    EXPECT_EQ(LookupCodeText(db(), c.element, c.code, c.kind, c.mode), c.expected)
        << c.element << " / " << c.code << " / " << c.kind << " / mode " << c.mode;
  }
}

// For the seven kinds other than ICSR_CODE, the element plays no part: "reactionoutcome" and
// "anything" get the same row from TC_<kind>.
TEST_F(CodeLookup, EachKindReadsItsOwnTableAndIgnoresTheElement) {
  const char* kinds[] = {"form", "ISO3166", "route", "test", "time", "unit", "company"};
  for (const std::string kind : kinds) {
    EXPECT_EQ(LookupCodeText(db(), "reactionoutcome", "X", kind, 1), "表" + kind);
    EXPECT_EQ(LookupCodeText(db(), "anything", "X", kind, 1), "表" + kind);
  }
  // TC_ICSR_CODE has no row with code "X" under an empty element, so mode 2 falls back to the bare
  // code.
  EXPECT_EQ(LookupCodeText(db(), "", "X", "ICSR_CODE", 2), "X");
}

// A report keeps each text it looked up; a text kept for one element, kind or mode must never
// answer for another, however the lookups follow each other.
TEST_F(CodeLookup, KeptTextsAnswerOnlyTheirOwnLookup) {
  struct Case {
    const char* element;
    const char* code;
    const char* kind;
    int mode;
  } cases[] = {
      {"reactionoutcome", "1", "ICSR_CODE", 1}, {"actiondrug", "1", "ICSR_CODE", 1},
      {"actiondrug", "2", "ICSR_CODE", 1},      {"reactionoutcome", "2", "ICSR_CODE", 1},
      {"reactionoutcome", "2", "ICSR_CODE", 2}, {"reactionoutcome", "2", "ICSR_CODE", 0},
      {"reactionoutcome", "X", "ICSR_CODE", 1}, {"reactionoutcome", "X", "route", 1},
      {"reactionoutcome", "X", "unit", 1},      {"patientsex", "", "ICSR_CODE", 1},
      {"patientsex", "9", "ICSR_CODE", 1},      {"reactionoutcome", "<b>", "ICSR_CODE", 1},
  };
  // One CodeTexts serves every lookup. A text kept for an earlier key that wrongly answered a
  // later one would differ from the fresh LookupCodeText.
  CodeTexts kept(db());
  // The second round repeats every lookup after all of them have been made once, so answers given
  // from kept texts are compared as well.
  for (int round = 0; round < 2; ++round) {
    for (const auto& c : cases) {
      EXPECT_EQ(kept.Lookup(c.element, c.code, c.kind, c.mode),
                LookupCodeText(db(), c.element, c.code, c.kind, c.mode))
          << c.element << " / " << c.code << " / " << c.kind << " / mode " << c.mode;
    }
  }
}

// LookupMhlwCodeText takes no mode: a wrong class, a wrong element or an apostrophe code each give
// the code followed by " Error".
TEST_F(CodeLookup, MhlwCodesNeedElementCodeAndClassAndMarkMissesInEveryMode) {
  EXPECT_EQ(LookupMhlwCodeText(db(), "mhlwadmicsrcasenumclass", "1", "001"), "副作用");
  EXPECT_EQ(LookupMhlwCodeText(db(), "mhlwadmicsrcasenumclass", "1", "002"), "1 Error");
  EXPECT_EQ(LookupMhlwCodeText(db(), "serious", "1", "001"), "1 Error");
  EXPECT_EQ(LookupMhlwCodeText(db(), "mhlwadmicsrcasenumclass", "1'", "001"), "1' Error");
}

// A scratch database without CodeTables() has no TC_ICSR_CODE, so the query itself fails and the
// lookup throws instead of falling back.
TEST(CodeLookupFailure, AMissingCodeTableIsADatabaseError) {
  test::ScratchDatabase scratch;
  EXPECT_THROW(LookupCodeText(scratch.db(), "x", "1", "ICSR_CODE", 2), DbError);
}

}  // namespace
}  // namespace corvane::report

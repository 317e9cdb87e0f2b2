/*
 * Checks the joiners that turn one column of a case's rows into page text. They join with "、", put
 * a blue 不明 marker in place of nulls, make <BR> lines with &nbsp; for nulls, or join pairs of two
 * columns. OccurrenceColumn reads the whole case once and must answer each occurrence exactly as
 * the per-occurrence joiners do. The Joiners fixture makes table t with columns a and b. Rows()
 * adds the rows of case (C, 1), occurrence 1, followed by rows of another version, another ID and
 * occurrence 2 that test the key filters. LineBreaksToHtml and EscapeAngles are checked on plain
 * strings.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/error.h"
#include "report/blocks/blocks.h"
#include "scratch_database.h"

namespace corvane::report {
namespace {

using Cell = std::optional<std::string>;
// The marker the OrUnknown and pair joiners put where a value is null.
constexpr char kUnknown[] = "<FONT COLOR=BLUE>不明</FONT>";

// An absent cell becomes an SQL NULL, not an empty text; the joiners treat the two differently.
db::Param ToParam(const Cell& cell) { return cell ? db::Param(*cell) : db::Param(nullptr); }

class Joiners : public ::testing::Test {
 protected:
  Joiners() { scratch_.CaseTable("t", {"a", "b"}); }

  // Rows of the case (C, 1) under S_Num 1, plus one row of another case and one of another
  // occurrence that must never show.
  void Rows(const std::vector<std::pair<Cell, Cell>>& rows) {
    for (const auto& [a, b] : rows) {
      scratch_.Insert(
          "t", {{"ID", "C"}, {"Version", "1"}, {"S_Num", 1}, {"a", ToParam(a)}, {"b", ToParam(b)}});
    }
    // Same ID and occurrence but Version "2", so a join that ignored the version would show
    // "other".
    scratch_.Insert("t", {{"ID", "C"}, {"Version", "2"}, {"S_Num", 1}, {"a", "other"}});
    // Another ID under the same version, which a case filter must exclude.
    scratch_.Insert("t", {{"ID", "D"}, {"Version", "1"}, {"S_Num", 1}, {"a", "other"}});
    // Occurrence 2 of the same case: the per-occurrence joiners never show it, but the case-wide
    // ones do, as the trailing "next next" pair in PairsMarkEachMissingHalf.
    scratch_.Insert("t",
                    {{"ID", "C"}, {"Version", "1"}, {"S_Num", 2}, {"a", "next"}, {"b", "next"}});
  }
  db::Database& db() { return scratch_.db(); }
  test::ScratchDatabase scratch_;
};

// Occurrence 1's stored values, with the expected result of the case-wide joiner (without the
// occurrence-2 row), of the OrUnknown joiner and of the lines joiner.
struct JoinCase {
  std::vector<Cell> values;
  const char* values_joined;
  const char* or_unknown;
  const char* lines;
};

TEST_F(Joiners, SingleColumnJoinersOverOneOccurrence) {
  // Nulls vanish from the plain join but keep their place as the marker or as &nbsp;, so lines of
  // several columns stay aligned. An empty text in the middle keeps both separators ("A、、B"), and
  // angles are escaped in every joiner.
  const JoinCase cases[] = {
      {{"A", std::nullopt, "B"}, "A、B", "A、<FONT COLOR=BLUE>不明</FONT>、B", "A<BR>&nbsp;<BR>B"},
      {{"A", std::nullopt}, "A", "A、<FONT COLOR=BLUE>不明</FONT>", "A<BR>&nbsp;"},
      {{std::nullopt, "B"}, "B", "<FONT COLOR=BLUE>不明</FONT>、B", "&nbsp;<BR>B"},
      {{std::nullopt}, "", kUnknown, "&nbsp;"},
      // An empty first piece leaves no separator behind.
      {{"", "B"}, "B", "B", "B"},
      {{"A", "", "B"}, "A、、B", "A、、B", "A<BR><BR>B"},
      {{"x<y>"}, "x&lt;y&gt;", "x&lt;y&gt;", "x&lt;y&gt;"},
  };
  for (const auto& c : cases) {
    // A fresh database per case, so the rows of earlier cases never add to this one's.
    test::ScratchDatabase fresh;
    fresh.CaseTable("t", {"a"});
    for (const auto& value : c.values) {
      fresh.Insert("t", {{"ID", "C"}, {"Version", "1"}, {"S_Num", 1}, {"a", ToParam(value)}});
    }
    fresh.Insert("t", {{"ID", "C"}, {"Version", "1"}, {"S_Num", 2}, {"a", "next"}});
    fresh.Insert("t", {{"ID", "D"}, {"Version", "1"}, {"S_Num", 1}, {"a", "other"}});
    // Printed values identify the failing case.
    const auto where = ::testing::PrintToString(c.values);
    EXPECT_EQ(JoinFieldValuesOrUnknown(fresh.db(), "t", "a", "C", "1", 1), c.or_unknown) << where;
    EXPECT_EQ(JoinFieldLines(fresh.db(), "t", "a", "C", "1", 1), c.lines) << where;
    // The case-wide joiner also takes the other occurrence.
    EXPECT_EQ(JoinFieldValues(fresh.db(), "t", "a", "C", "1"),
              std::string(c.values_joined) + (*c.values_joined ? "、next" : "next"))
        << where;
  }
}

// Rows({}) stores only the other rows. Case E has none at all and case C has none under occurrence
// 3, so each joiner gives "".
TEST_F(Joiners, NoRowsGiveAnEmptyText) {
  Rows({});
  EXPECT_EQ(JoinFieldValues(db(), "t", "a", "E", "1"), "");
  EXPECT_EQ(JoinFieldPairs(db(), "t", "a", "b", "E", "1"), "");
  EXPECT_EQ(JoinFieldValuesOrUnknown(db(), "t", "a", "C", "1", 3), "");
  EXPECT_EQ(JoinFieldLines(db(), "t", "a", "C", "1", 3), "");
}

// Each null half becomes the marker. A row with both halves null gives a single marker span
// holding "不明 不明", and the occurrence-2 row shows because the pair joiner is case-wide.
TEST_F(Joiners, PairsMarkEachMissingHalf) {
  Rows({{"X", "1"}, {std::nullopt, "2"}, {"Y", std::nullopt}, {std::nullopt, std::nullopt}});
  EXPECT_EQ(JoinFieldPairs(db(), "t", "a", "b", "C", "1"),
            "X 1、<FONT COLOR=BLUE>不明</FONT> 2、Y <FONT COLOR=BLUE>不明</FONT>、"
            "<FONT COLOR=BLUE>不明 不明</FONT>、next next");
}

TEST_F(Joiners, LinesOfTwoColumnsOfTheSameRowsLineUp) {
  // Inserted out of their second-level order: every column must come out in the same order.
  scratch_.Insert(
      "t", {{"ID", "C"}, {"Version", "1"}, {"S_Num", 1}, {"SS_Num", 2}, {"a", "a2"}, {"b", "b2"}});
  scratch_.Insert(
      "t",
      {{"ID", "C"}, {"Version", "1"}, {"S_Num", 1}, {"SS_Num", 1}, {"a", "a1"}, {"b", nullptr}});
  EXPECT_EQ(JoinFieldLines(db(), "t", "a", "C", "1", 1), "a1<BR>a2");
  EXPECT_EQ(JoinFieldLines(db(), "t", "b", "C", "1", 1), "&nbsp;<BR>b2");
}

// The whole-case reader must give, for every occurrence number, what the per-occurrence joiners
// give: the same rows, in the same order, with the same markers; other cases never show.
TEST_F(Joiners, OccurrenceColumnJoinsAsThePerOccurrenceJoiners) {
  // "<Y>" checks that the whole-case reader escapes as the per-occurrence joiners do.
  Rows({{"X", "1"}, {std::nullopt, "2"}, {"<Y>", std::nullopt}});
  // Out of their second-level order, a number stored as a real, and a row with no number.
  const std::vector<std::vector<std::pair<std::string, db::Param>>> more = {
      {{"S_Num", 3}, {"SS_Num", 2}, {"a", "c2"}},
      {{"S_Num", 3}, {"SS_Num", 1}, {"a", nullptr}, {"b", "c1"}},
      {{"S_Num", "4.0"}, {"a", "real"}},
      {{"S_Num", nullptr}, {"a", "none"}},
      {{"S_Num", "five"}, {"a", "text"}},
  };
  // Each extra row is given the key of case (C, 1) ahead of its own cells.
  for (auto cells : more) {
    cells.insert(cells.begin(), {{"ID", "C"}, {"Version", "1"}});
    scratch_.Insert("t", cells);
  }
  // Column b is tried as well, since several of its cells are null where a has values.
  for (const char* column : {"a", "b"}) {
    OccurrenceColumn joined(db(), "t", column, "C", "1");
    // Numbers 0 to 6 cover occurrences with no rows (0, 5 from "five" as text, 6), the fixture's 1
    // and 2, the unordered 3 and the "4.0" row; only agreement with the per-occurrence joiners is
    // required.
    for (int number = 0; number <= 6; ++number) {
      SCOPED_TRACE(std::string(column) + " of occurrence " + std::to_string(number));
      EXPECT_EQ(joined.JoinValuesOrUnknown(number),
                JoinFieldValuesOrUnknown(db(), "t", column, "C", "1", number));
      EXPECT_EQ(joined.JoinLines(number), JoinFieldLines(db(), "t", column, "C", "1", number));
    }
  }
  // The construction sits outside EXPECT_THROW, so an unknown column must not fail there; the
  // DataError is expected from the join.
  OccurrenceColumn missing(db(), "t", "nosuch", "C", "1");
  EXPECT_THROW(missing.JoinLines(1), DataError);
}

// The whole-case reader takes the rows in stored order when that is their second-level order
// and sorts them otherwise; either way each occurrence joins as the per-occurrence joiner.
TEST(OccurrenceColumnOrder, EveryKindOfSecondLevelNumberingJoinsAsThePerOccurrenceJoiner) {
  // level is a Param so a second-level number can be an integer, null or text.
  struct Stored {
    int64_t occurrence;
    db::Param level;
    const char* value;
  };
  struct Case {
    const char* name;
    std::vector<Stored> rows;
  } cases[] = {
      {"numbered in stored order", {{1, 1, "a"}, {1, 2, "b"}, {2, 1, "c"}, {2, 1, "d"}}},
      {"unnumbered", {{1, nullptr, "a"}, {1, nullptr, "b"}, {2, nullptr, "c"}}},
      {"numbered against stored order", {{1, 2, "a"}, {1, 1, "b"}, {2, 1, "c"}}},
      {"numbered beside unnumbered", {{1, 1, "a"}, {1, nullptr, "b"}, {2, 1, "c"}}},
      {"numbered as text", {{1, "x", "a"}, {1, 1, "b"}, {2, 1, "c"}}},
  };
  // Each case gets a fresh database, so only its own numbering is present when the reader chooses
  // between stored order and sorting.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScratchDatabase fresh;
    fresh.CaseTable("t", {"a"});
    for (const auto& row : c.rows) {
      fresh.Insert("t", {{"ID", "C"},
                         {"Version", "1"},
                         {"S_Num", row.occurrence},
                         {"SS_Num", row.level},
                         {"a", row.value}});
    }
    OccurrenceColumn joined(fresh.db(), "t", "a", "C", "1");
    // Both occurrences are compared, since a reordering of occurrence 1's rows could push rows
    // across the boundary into occurrence 2.
    for (int number = 1; number <= 2; ++number) {
      EXPECT_EQ(joined.JoinLines(number), JoinFieldLines(fresh.db(), "t", "a", "C", "1", number))
          << "occurrence " << number;
    }
  }
}

// Table and column names are checked against the database and rejected with DataError when
// unknown, including text carrying SQL. Key values are bound, so an ID with a quoted OR matches no
// row and gives "".
TEST_F(Joiners, NamesAreCheckedAndKeyValuesAreNeverSql) {
  Rows({{"A", "B"}});
  EXPECT_THROW(JoinFieldValues(db(), "t", "nosuch", "C", "1"), DataError);
  EXPECT_THROW(JoinFieldValues(db(), "t; DROP TABLE t", "a", "C", "1"), DataError);
  EXPECT_THROW(JoinFieldLines(db(), "t", "a FROM t --", "C", "1", 1), DataError);
  EXPECT_EQ(JoinFieldValues(db(), "t", "a", "C' OR '1'='1", "1"), "");
  // Names are matched as SQL matches them, without regard to letter case.
  EXPECT_EQ(JoinFieldValues(db(), "T", "A", "C", "1"), "A、next");
}

// Only the two-byte CR LF pair becomes <BR>; a lone CR or LF stays. For example, "a\r\r\nb" gives
// "a\r<BR>b". Angles are escaped but "&amp;" passes unchanged.
TEST(LineBreaks, OnlyCrLfPairsBecomeBreaks) {
  const std::pair<const char*, const char*> cases[] = {
      {"a\r\nb\r\n", "a<BR>b<BR>"},
      {"plain", "plain"},
      {"a\rb\nc", "a\rb\nc"},
      {"a\r\r\nb\n\r\n", "a\r<BR>b\n<BR>"},
      {"", ""},
      {"1 < 2\r\n&amp;", "1 &lt; 2<BR>&amp;"},
  };
  for (const auto& [text, html] : cases) {
    EXPECT_EQ(LineBreaksToHtml(text), html) << ::testing::PrintToString(std::string(text));
  }
}

// Only "<" and ">" are rewritten and neither appears in the output, so a second pass finds nothing
// to change; "&" and multibyte text pass as they are.
TEST(EscapeAnglesTest, OnlyAnglesChangeSoEscapingTwiceChangesNothing) {
  EXPECT_EQ(EscapeAngles("<a href=x>&amp;</a>"), "&lt;a href=x&gt;&amp;&lt;/a&gt;");
  EXPECT_EQ(EscapeAngles(EscapeAngles("a<b")), "a&lt;b");
  EXPECT_EQ(EscapeAngles("日本語"), "日本語");
}

}  // namespace
}  // namespace corvane::report

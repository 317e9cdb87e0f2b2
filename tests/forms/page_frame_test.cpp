/*
 * Tests page_frame.h. BeginPage builds a page head from a title and a set of numbered style
 * pieces, StylePieceLines returns one piece's CSS lines, and WritePages writes a set of Page
 * objects (a name plus its lines) into a folder. Head and Holds cut a page down to its head lines
 * and search them. The writing tests check the bytes on disk and that any failing page leaves
 * every earlier file as it was, with no extra entries.
 */
#include "report/forms/page_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/error.h"
#include "support/test_support.h"

namespace corvane::report {
namespace {

using Lines = std::vector<std::string>;

Lines Head(const Page& page) {
  // Everything through the "<BODY>" line, so head assertions ignore the body.
  const auto body = std::find(page.lines.begin(), page.lines.end(), "<BODY>");
  return Lines(page.lines.begin(), body + 1);
}

bool Holds(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(PageFrameTest, HeadHoldsTitleAndOnlyTheChosenStylePiecesInOrder) {
  // Pieces are named out of order and piece 3 is left out, so its selectors .x75 and .x76 must not
  // appear.
  const auto head = Head(BeginPage("p.htm", "<TITLE>様式第１</TITLE>", {6, 1, 2, 4, 5}));
  const Lines start = {"<HTML>",
                       "<HEAD>",
                       "<META HTTP-EQUIV='Content-type' CONTENT='text/html; charset=s-jis'>",
                       "<TITLE>様式第１</TITLE>",
                       "<style>",
                       "<!--table",
                       "td"};
  // The first seven head lines are fixed: the Shift JIS meta line, the title as given, then the
  // opening of the style block.
  EXPECT_EQ(Lines(head.begin(), head.begin() + start.size()), start);
  // The head ends with the last rule of the highest piece, a blank, the close of the HTML comment
  // hiding the CSS, and the head close.
  const Lines end = {
      "   border-left:.5pt dotted windowtext;}", "", "-->", "</style>", "</HEAD>", "<BODY>"};
  EXPECT_EQ(Lines(head.end() - end.size(), head.end()), end);
  EXPECT_FALSE(Holds(head, ".x75"));
  EXPECT_FALSE(Holds(head, ".x76"));
  // Pieces come in increasing order whatever order they were named in.
  const auto x74 = std::find(head.begin(), head.end(), ".x74");
  const auto x81 = std::find(head.begin(), head.end(), ".x81");
  const auto x89 = std::find(head.begin(), head.end(), ".x89");
  EXPECT_TRUE(x74 < x81 && x81 < x89);

  // With piece 3 named, its two selectors appear, and leaving out piece 4 drops .x81.
  const auto trial_sheet = Head(BeginPage("p.htm", "<TITLE>治験様式２－４</TITLE>", {1, 2, 3}));
  EXPECT_TRUE(Holds(trial_sheet, ".x75") && Holds(trial_sheet, ".x76"));
  EXPECT_FALSE(Holds(trial_sheet, ".x81"));
}

TEST(PageFrameTest, StudyGridRulesLeaveOutTwoEmptyLines) {
  // .x81 and .x85 run straight into the next selector.
  const Lines heading = {".x81",
                         "  {border-top:.5pt solid black;",
                         "   border-right:.5pt dotted windowtext;",
                         "   border-bottom:.5pt dotted windowtext;",
                         "   border-left:.5pt solid black;}",
                         ".x82",
                         "  {border-top:.5pt solid black;",
                         "   border-right:.5pt dotted windowtext;",
                         "   border-bottom:.5pt dotted windowtext;",
                         "   border-left:.5pt dotted windowtext;}",
                         "",
                         ".x83",
                         "  {border-top:.5pt solid black;",
                         "   border-right:.5pt solid black;",
                         "   border-bottom:.5pt dotted windowtext;",
                         "   border-left:.5pt dotted windowtext;}",
                         ""};
  EXPECT_EQ(StylePieceLines(4), heading);
  const auto last_row = StylePieceLines(5);
  // Piece 5 is also 17 lines: rule .x84 with its blank at 0–5, .x85 at 6–10 with no blank, then
  // .x86 at 11–15 and a closing blank.
  ASSERT_EQ(last_row.size(), 17u);
  EXPECT_EQ(last_row[4], "   border-left:.5pt solid black;}");
  EXPECT_EQ(last_row[5], "");
  EXPECT_EQ(last_row[6], ".x85");
  EXPECT_EQ(last_row[11], ".x86");
  const Lines split_head = {".x75",
                            "  {border-top:.5pt solid black;",
                            "   border-right:none;",
                            "   border-bottom:.5pt solid black;",
                            "   border-left:.5pt solid black;}",
                            "",
                            ".x76",
                            "  {border-top:.5pt solid black;",
                            "   border-right:.5pt solid black;",
                            "   border-bottom:.5pt solid black;",
                            "   border-left:none;}",
                            ""};
  // Piece 3 has both rules followed by their blank lines.
  EXPECT_EQ(StylePieceLines(3), split_head);
}

TEST(PageFrameTest, PagesAreShiftJisWithCrLfLines) {
  test::TempDir dir;
  // Full-width characters, a line holding its own CRLF, a character with no Shift JIS form, and an
  // empty line.
  Page page{"様式1.htm", {"－･", "a\r\nb", "é", ""}};
  // A folder without its separator is still a folder.
  WritePages(dir.path().string(), {page}, 100);
  // Each line ends in CRLF, the embedded CRLF passes through unchanged, é comes out as the decimal
  // reference &#233;, and the empty line is just CRLF.
  EXPECT_EQ(test::ReadBytes(dir.File("様式1.htm")), "\x81\x7C\xA5\r\na\r\nb\r\n&#233;\r\n\r\n");
}

// The pages are one set: a page that cannot be put in place takes the whole set back, so no
// page of one run stands beside a page of another.
TEST(PageFrameTest, APageThatCannotBePutInPlaceKeepsTheEarlierSet) {
  test::TempDir dir;
  test::WriteBytes(dir.File("様式1.htm"), "earlier one\r\n");
  test::WriteBytes(dir.File("様式2-2.htm"), "earlier three\r\n");
  // A folder takes the second page's name, so that page cannot be put in place.
  std::filesystem::create_directory(dir.path() / "様式2-1.htm");
  const std::vector<Page> pages = {
      {"様式1.htm", {"one"}}, {"様式2-1.htm", {"two"}}, {"様式2-2.htm", {"three"}}};
  // The blocked page is reported as a FileError.
  EXPECT_THROW(WritePages(dir.dir(), pages, 100), FileError);
  // The first page comes before the blocked one in the set, yet it still holds its earlier bytes.
  EXPECT_EQ(test::ReadBytes(dir.File("様式1.htm")), "earlier one\r\n");
  EXPECT_EQ(test::ReadBytes(dir.File("様式2-2.htm")), "earlier three\r\n");
  // Three entries, the two earlier pages and the folder: no temporary files remain.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            3);
}

TEST(PageFrameTest, APageThatFailsHalfWayLeavesTheOldPage) {
  test::TempDir dir;
  test::WriteBytes(dir.File("様式1.htm"), "old\r\n");
  // A value put into the database by another program, not UTF-8.
  const std::vector<Page> pages = {{"様式1.htm", {"first", "A\377B"}}};
  try {
    WritePages(dir.dir(), pages, 100);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::kEncoding);  // the kind survives naming the page
    // The error's place is the page's full path in the folder.
    EXPECT_EQ(e.place(), dir.File("様式1.htm"));
  }
  // The page that failed partway leaves the old file in place and no extra file beside it.
  EXPECT_EQ(test::ReadBytes(dir.File("様式1.htm")), "old\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace corvane::report

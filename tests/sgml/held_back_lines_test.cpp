// The held-back part of a message, kept in memory until its place in the file comes.
#include "sgml/held_back_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error.h"
#include "support/test_support.h"

namespace corvane::sgml::test {
namespace {

using corvane::test::ReadBytes;
using corvane::test::TempDir;

// The file's bytes when `held_back` is copied in between two lines of its own.
std::string CopiedBetweenTwoLines(const HeldBackLines& held_back, const std::string& path) {
  core::TextWriter out(path);
  out.WriteLine("<before>");
  held_back.CopyTo(out);
  out.WriteLine("<after>");
  out.Close();
  return ReadBytes(path);
}

// Whatever the lines hold, and however many blocks they fill, they come out as the file writer
// writes them itself.
TEST(HeldBackLines, CopiesLinesAsTheFileWriterWritesThem) {
  std::vector<std::string> lines = {
      "<a>plain</a>", "", "first\r\nsecond", "lone\rcr\r", "µ é 髙 〜 ①", std::string(100000, 'y'),
  };
  for (int i = 0; i < 20000; ++i) lines.push_back("<line>行" + std::to_string(i) + "</line>");
  TempDir dir;
  HeldBackLines held_back(dir.File("temporary.txt"));
  core::TextWriter direct(dir.File("direct.sgm"));
  for (const auto& line : lines) {
    held_back.WriteLine(line);
    direct.WriteLine(line);
  }
  direct.Close();
  EXPECT_EQ(CopiedBetweenTwoLines(held_back, dir.File("copied.sgm")),
            "<before>\r\n" + ReadBytes(dir.File("direct.sgm")) + "<after>\r\n");
  // A second copy gives the same lines again.
  EXPECT_EQ(CopiedBetweenTwoLines(held_back, dir.File("again.sgm")),
            ReadBytes(dir.File("copied.sgm")));
}

TEST(HeldBackLines, TextThatIsNotUtf8NamesTheWorkFileAndKeepsTheLinesBefore) {
  TempDir dir;
  HeldBackLines held_back(dir.File("temporary.txt"));
  held_back.WriteLine("<kept>");
  try {
    held_back.WriteLine("<bad>\xFF</bad>");
    FAIL() << "no error";
  } catch (const EncodingError& e) {
    EXPECT_EQ(e.place(), dir.File("temporary.txt"));
    EXPECT_NE(std::string(e.what()).find("6 バイト目"), std::string::npos) << e.what();
  }
  EXPECT_EQ(CopiedBetweenTwoLines(held_back, dir.File("out.sgm")),
            "<before>\r\n<kept>\r\n<after>\r\n");
}

TEST(HeldBackLines, ClearStartsTheHeldBackPartAnew) {
  TempDir dir;
  HeldBackLines held_back(dir.File("temporary.txt"));
  EXPECT_TRUE(held_back.empty());
  held_back.WriteLine("<first>");
  EXPECT_FALSE(held_back.empty());
  held_back.Clear();
  EXPECT_TRUE(held_back.empty());
  EXPECT_EQ(CopiedBetweenTwoLines(held_back, dir.File("empty.sgm")), "<before>\r\n<after>\r\n");
  held_back.WriteLine("<second>");
  EXPECT_EQ(CopiedBetweenTwoLines(held_back, dir.File("second.sgm")),
            "<before>\r\n<second>\r\n<after>\r\n");
}

}  // namespace
}  // namespace corvane::sgml::test

#include "core/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/error.h"
#include "support/test_support.h"

namespace corvane::core {
namespace {

TEST(Cp932, RoundTripsCharactersWithTheirWindowsBytes) {
  const struct {
    const char* utf8;
    const char* bytes;
  } cases[] = {
      {"－", "\x81\x7C"},  // full-width hyphen-minus, which SHIFT_JIS rejects
      {"･", "\xA5"},
      {"～", "\x81\x60"},
      {"①", "\x87\x40"},
      {"髙", "\xFB\xFC"},
      {"ｱﾄﾞﾚｽ", "\xB1\xC4\xDE\xDA\xBD"},
      {"\\~", "\\~"},  // ASCII stays ASCII: no yen sign, no overline
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(EncodeFromUtf8(c.utf8, Encoding::kCp932), c.bytes);
    EXPECT_EQ(DecodeToUtf8(c.bytes, Encoding::kCp932), c.utf8);
  }
}

TEST(Cp932, CharacterItCannotHoldBecomesANumericReference) {
  EXPECT_EQ(EncodeFromUtf8("5 µg é", Encoding::kCp932), "5 &#181;g &#233;");
  EXPECT_EQ(EncodeFromUtf8("µ", Encoding::kUtf8), "µ");
}

// Text that is not UTF-8 (a value put into the database by another program) is an error, never
// a made-up reference that swallows the characters after the bad byte.
TEST(Cp932, TextThatIsNotUtf8IsRefused) {
  // Octal escapes: a hex escape would take the letters after it as digits.
  for (const char* text : {"A\377BCDE", "\200AB", "\343ABC", "\343\201"}) {
    SCOPED_TRACE(::testing::PrintToString(std::string(text)));
    EXPECT_THROW(EncodeFromUtf8(text, Encoding::kCp932), EncodingError);
  }
  // The same after characters the table already holds, with the place of the first bad byte.
  Encoder encoder(Encoding::kCp932);
  encoder.Encode("発§");
  // Cut short, the long form of "§", a surrogate, a continuation byte missing.
  for (const char* text : {"発\343\201", "発\340\202\247", "発\355\240\200", "発\343A\201"}) {
    SCOPED_TRACE(::testing::PrintToString(std::string(text)));
    try {
      encoder.Encode(text);
      ADD_FAILURE() << "text that is not UTF-8 was encoded";
    } catch (const EncodingError& e) {
      EXPECT_NE(std::string(e.what()).find("4 バイト目"), std::string::npos) << e.what();
    }
  }
  // A file being written names itself, so the message says where.
  test::TempDir dir;
  TextWriter writer(dir.File("out.htm"));
  try {
    writer.WriteLine("A\377B");
    ADD_FAILURE() << "text that is not UTF-8 was written";
  } catch (const EncodingError& e) {
    EXPECT_EQ(e.place(), dir.File("out.htm"));
  }
}

// Each character is converted once and then taken from a table: every text must still come out
// as the converter gives it whole, the second time as the first.
TEST(Cp932, RepeatedCharactersComeOutAsTheFirstTime) {
  const struct {
    const char* utf8;
    const char* cp932;
  } cases[] = {
      {"<TD>発疹</TD><TD>発疹</TD>", "<TD>\x94\xAD\x90]</TD><TD>\x94\xAD\x90]</TD>"},
      {"µµ", "&#181;&#181;"},
      {"a\xF0\x9F\x98\x80"
       "b\xF0\x9F\x98\x80",
       "a&#128512;b&#128512;"},
      {"\xC2\xA0", "&#160;"},                  // the no-break space, which CP932 does not hold
      {"가発가", "&#44032;\x94\xAD&#44032;"},  // a three-byte character CP932 does not hold
      {"ｱ発ｱ", "\xB1\x94\xAD\xB1"},            // one that it holds in a single byte
  };
  Encoder encoder(Encoding::kCp932);
  for (int round = 0; round < 2; ++round) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::PrintToString(std::string(c.utf8)));
      EXPECT_EQ(encoder.Encode(c.utf8), c.cp932);
      EXPECT_EQ(EncodeFromUtf8(c.utf8, Encoding::kCp932), c.cp932);
    }
  }
  // Latin-1 keeps a table of its own.
  EXPECT_EQ(EncodeFromUtf8("µ発", Encoding::kLatin1), "\xB5&#30330;");
  EXPECT_EQ(EncodeFromUtf8("µ発", Encoding::kCp932), "&#181;\x94\xAD");
}

TEST(TextFile, WritesCrLfAndReadsLfAndCrLf) {
  test::TempDir dir;
  const auto path = dir.File("out.txt");
  {
    TextWriter writer(path);
    writer.WriteLine("症例");
    writer.WriteLine("");
    writer.Close();
  }
  EXPECT_EQ(test::ReadBytes(path), "\x8F\xC7\x97\xE1\r\n\r\n");

  test::WriteBytes(path, "a\nb\r\nc");
  TextReader reader(path);
  std::string line;
  std::vector<std::string> lines;
  while (reader.ReadLine(line)) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(TextFile, BadByteIsReportedWithFileAndLine) {
  test::TempDir dir;
  const auto path = dir.File("bad.sgm");
  test::WriteBytes(path, "<a>\r\nok\r\nx\x81\x20y\r\n");  // 0x81 0x20 is no CP932 character
  TextReader reader(path);
  std::string line;
  ASSERT_TRUE(reader.ReadLine(line));
  ASSERT_TRUE(reader.ReadLine(line));
  try {
    reader.ReadLine(line);
    FAIL() << "no error";
  } catch (const EncodingError& e) {
    EXPECT_EQ(e.place(), path + ":3");
  }
}

TEST(TextFile, MissingFileAndFolderAreFileErrors) {
  test::TempDir dir;
  EXPECT_THROW(TextReader(dir.File("none.txt")), FileError);
  EXPECT_THROW(TextReader(""), FileError);
  EXPECT_THROW(TextWriter(dir.File("no/such/folder.txt")), FileError);
  // Nothing can be written there: the writer must refuse at once, not at its first line.
  EXPECT_THROW(TextWriter(""), FileError);
  try {
    TextWriter writer(dir.path().string());
    ADD_FAILURE() << "a folder was opened for writing";
  } catch (const FileError& e) {
    EXPECT_EQ(e.place(), dir.path().string());
    EXPECT_STREQ(e.what(), "ファイルではなくフォルダです");
  }
}

TEST(TextFile, DetectsTheEncodingOfAMessage) {
  test::TempDir dir;
  const struct {
    const char* head;
    Encoding expected;
  } cases[] = {
      {"<ichicsr lang=\"ja\">", Encoding::kCp932},
      {"\xEF\xBB\xBF<ichicsr>", Encoding::kUtf8},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", Encoding::kUtf8},
      {"<?xml version='1.0' encoding='iso-8859-1'?>", Encoding::kLatin1},
      {"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>", Encoding::kCp932},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.head);
    test::WriteBytes(dir.File("m.sgm"), c.head);
    EXPECT_EQ(DetectMessageEncoding(dir.File("m.sgm")), c.expected);
  }
}

TEST(TextFile, Utf8ReaderSkipsTheByteOrderMark) {
  test::TempDir dir;
  test::WriteBytes(dir.File("m.xml"), "\xEF\xBB\xBF<a>\xC2\xB5</a>\n");
  TextReader reader(dir.File("m.xml"), Encoding::kUtf8);
  std::string line;
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "<a>µ</a>");
}

// Text that could never be written out again is refused where it comes in, with file and line.
TEST(TextFile, Utf8ThatIsNotStandardIsRefusedWithFileAndLine) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"overlong slash", "\xC0\xAF"},
      {"overlong three bytes", "\xE0\x80\xAF"},
      {"overlong four bytes", "\xF0\x80\x80\xAF"},
      {"high surrogate", "\xED\xA0\x80"},
      {"low surrogate", "\xED\xBF\xBF"},
      {"above U+10FFFF", "\xF4\x90\x80\x80"},
      {"beyond four-byte leads", "\xF5\x80\x80\x80"},
      {"cut short", "\xE3\x81"},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = dir.File("m.xml");
    test::WriteBytes(path, "<a>ok</a>\n<b>" + c.bytes + "</b>\n");
    TextReader reader(path, Encoding::kUtf8);
    std::string line;
    ASSERT_TRUE(reader.ReadLine(line));
    try {
      reader.ReadLine(line);
      ADD_FAILURE() << "read as " << line;
    } catch (const EncodingError& e) {
      EXPECT_EQ(e.place(), path + ":2");
    }
  }
  // The largest code point and the last ones before and after the surrogates are fine.
  EXPECT_EQ(DecodeToUtf8("\xF4\x8F\xBF\xBF\xED\x9F\xBF\xEE\x80\x80", Encoding::kUtf8),
            "\xF4\x8F\xBF\xBF\xED\x9F\xBF\xEE\x80\x80");
}

// A device, a pipe or a folder is refused before anything waits on it or reads without end.
TEST(TextFile, OnlyRegularFilesAreRead) {
  test::TempDir dir;
  const auto fifo = dir.File("pipe.sgm");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero"), dir.path().string()}) {
    SCOPED_TRACE(path);
    try {
      TextReader reader(path);
      ADD_FAILURE() << "opened";
    } catch (const FileError& e) {
      EXPECT_EQ(e.place(), path);
      EXPECT_EQ(e.cause(), Cause::kNotRegular);
    }
    EXPECT_THROW(DetectMessageEncoding(path), FileError);
  }
}

// The cause is named in words, so a full disk is not taken for a missing file.
TEST(TextFile, FullDiskIsNamedAsTheCause) {
  TextWriter writer("/dev/full");
  try {
    writer.WriteLine(std::string(1 << 17, 'x'));
    writer.Close();
    ADD_FAILURE() << "nothing failed";
  } catch (const FileError& e) {
    EXPECT_EQ(e.cause(), Cause::kDiskFull);
    EXPECT_EQ(e.code(), error_code::kDiskFull);
    EXPECT_NE(std::string(e.what()).find("ディスクの空きがありません"), std::string::npos)
        << e.what();
  }
}

// A file without line ends would otherwise be read whole into one line.
TEST(TextFile, LineLongerThanTheLimitIsRefusedWithFileAndLine) {
  test::TempDir dir;
  const auto path = dir.File("long.sgm");
  test::WriteBytes(path, "<a>\r\n" + std::string(kMaxLineBytes + 1, 'x') + "\r\n");
  TextReader reader(path);
  std::string line;
  ASSERT_TRUE(reader.ReadLine(line));
  try {
    reader.ReadLine(line);
    ADD_FAILURE() << "read a line of " << line.size() << " bytes";
  } catch (const FileError& e) {
    EXPECT_EQ(e.place(), path + ":2");
  }
  // A line of exactly the limit is still a line.
  test::WriteBytes(path, std::string(kMaxLineBytes, 'y'));
  TextReader whole(path);
  ASSERT_TRUE(whole.ReadLine(line));
  EXPECT_EQ(line.size(), kMaxLineBytes);
  EXPECT_FALSE(whole.ReadLine(line));
}

}  // namespace
}  // namespace corvane::core

/*
 * Tests the settings reader. SplitSettingsItems cuts the text into items, and ParseSettingsItems
 * takes the values that follow the [DATA], [CODE] and [WORK] keys, under rules for quotes, blanks,
 * letter case, repeated keys and missing values. LoadSettings is then checked end to end on a
 * CP932 file that fills a Session, and on a missing file, whose FileError must name it.
 */
#include "core/settings_file.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "core/session.h"
#include "core/text_codec.h"
#include "support/test_support.h"

namespace corvane::core {
namespace {

// One table row: a label for SCOPED_TRACE, the raw text, and the expected Settings given as
// data_source, code_dir and work_dir in that order.
struct SettingsCase {
  const char* name;
  const char* text;
  Settings expected;
};

TEST(SettingsFile, ReadsKeysByTheItemRules) {
  // Commas and line ends both separate items. A key takes the next item as its value even if that
  // item is empty or is itself a key, so "[DATA]\n[CODE]\n/dict/" gives data "[CODE]" and code
  // "/dict/". In "[WORK]\n/w/\n[WORK]" the last [WORK] has no item after it and leaves work empty.
  const SettingsCase cases[] = {
      {"six lines", "[DATA]\r\n/db/c.db\r\n[CODE]\r\n/dict/\r\n[WORK]\r\n/srv/cases/work/\r\n",
       {"/db/c.db", "/dict/", "/srv/cases/work/"}},
      {"key and value on one line", "[DATA],/db/c.db\n", {"/db/c.db", "", ""}},
      {"blanks around unquoted items", "  [DATA] ,   /db/c.db  \n", {"/db/c.db", "", ""}},
      {"quoted value keeps commas and blanks", "[DATA]\n\" /a,b/c.db \"\n", {" /a,b/c.db ", "", ""}},
      {"lower-case keys set nothing", "[data]\n/x\n[code]\n/y\n[work]\n/z\n", {"", "", ""}},
      {"last occurrence wins", "[WORK]\n/first/\n[WORK]\n/second/\n", {"", "", "/second/"}},
      {"missing key leaves empty", "[CODE]\n/dict/\n", {"", "/dict/", ""}},
      {"other items skipped", "x,y\n[DATA]\n/d\nz\n", {"/d", "", ""}},
      {"key is the whole item", "[DATA]x\n/d\n", {"", "", ""}},
      {"key at the end has an empty value", "[WORK]\n/w/\n[WORK]", {"", "", ""}},
      {"a value that is a key acts as one", "[DATA]\n[CODE]\n/dict/\n", {"[CODE]", "/dict/", ""}},
      {"trailing comma gives an empty item", "[DATA],\n/d\n", {"", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Splitting and parsing are checked together, without a file or any decoding.
    const auto settings = ParseSettingsItems(SplitSettingsItems(c.text));
    EXPECT_EQ(settings.data_source, c.expected.data_source);
    EXPECT_EQ(settings.code_dir, c.expected.code_dir);
    EXPECT_EQ(settings.work_dir, c.expected.work_dir);
  }
}

TEST(SettingsFile, LoadsACp932FileIntoTheSession) {
  test::TempDir dir;
  const auto path = dir.File("Corvane.ini");
  test::WriteBytes(path, EncodeFromUtf8("[DATA]\r\n\"/症例/corvane.db\"\r\n[WORK]\r\n/作業/\r\n",
                                        Encoding::kCp932));
  Session session;
  LoadSettings(session, path);
  EXPECT_EQ(session.DataSource, "/症例/corvane.db");
  // No [CODE] key in the file leaves CodeDir empty.
  EXPECT_EQ(session.CodeDir, "");
  EXPECT_EQ(session.TargetDir, "/作業/");
  // OutPutType is not in the file, yet reads "2" after loading.
  EXPECT_EQ(session.OutPutType, "2");
}

TEST(SettingsFile, MissingFileIsAnErrorNamingIt) {
  test::TempDir dir;
  Session session;
  try {
    LoadSettings(session, dir.File("Corvane.ini"));
    FAIL() << "no error";
  } catch (const FileError& e) {
    // Describe carries the path, so the message says which settings file was missing.
    EXPECT_NE(e.Describe().find("Corvane.ini"), std::string::npos);
  }
}

}  // namespace
}  // namespace corvane::core

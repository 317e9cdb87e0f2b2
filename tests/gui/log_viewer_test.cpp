// The import log viewer: what it shows, what each save writes, and a missing log.

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/f_log_text.h"
#include "core/text_codec.h"
#include "gui_fixture.h"

namespace corvane::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test gets a fresh fixture, so every test has its own temporary folder for the log and its
// own notifier whose messages start empty.
class LogViewerTest : public ::testing::Test {
 protected:
  // The log is always named ICSR_log.txt, the same name the main window's log button reads from
  // the program folder in the last test below.
  std::string LogPath() const { return folder_.File("ICSR_log.txt"); }
  // Tests write their logs as UTF-8 literals, and this encodes them to CP932 bytes before writing,
  // so the viewer has to decode CP932 to show them.
  void WriteLog(const std::string& utf8) {
    WriteBytes(LogPath(), core::EncodeFromUtf8(utf8, core::Encoding::kCp932));
  }
  // Decodes the file back from CP932, so saved logs can be compared with UTF-8 literals.
  std::string ReadLog() const {
    return core::DecodeToUtf8(ReadBytes(LogPath()), core::Encoding::kCp932);
  }
  // Clicks the button named Command2. The tests below show that it writes the text box back over
  // the log file.
  void Save(app::F_LogText& viewer) {
    QTest::mouseClick(viewer.findChild<QPushButton*>("Command2"), Qt::LeftButton);
  }

  TempDir folder_;
  // Records what the viewer reports. Most tests expect nothing here when the log reads cleanly.
  RecordingNotifier notifier_;
};

// Every line the viewer shows ends in CRLF. A last line with no line end gets one, LF ends become
// CRLF, and an empty log shows as empty text.
TEST_F(LogViewerTest, ShowsEveryLineOfTheLogFollowedByCrLf) {
  struct Case {
    const char* what;
    std::string log;
    std::string shown;
  };
  const Case cases[] = {
      {"three lines", "ICSR DTD\r\nsafetyreportid ： JP-1\r\nsafetyreportversion ： 1\r\n",
       "ICSR DTD\r\nsafetyreportid ： JP-1\r\nsafetyreportversion ： 1\r\n"},
      {"last line without its end", "a\r\nb\r\nc", "a\r\nb\r\nc\r\n"},
      {"LF line ends", "a\nb\nc\n", "a\r\nb\r\nc\r\n"},
      {"empty log", "", ""},
  };
  // The viewer reads the log when it is built, so each case writes its log first and then builds a
  // new viewer.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteLog(c.log);
    app::F_LogText viewer(LogPath(), notifier_);
    EXPECT_EQ(viewer.Text(), c.shown);
    EXPECT_EQ(viewer.windowTitle().toStdString(), "Logtext");
  }
  EXPECT_THAT(notifier_.Texts(), IsEmpty());
}

// The shown text already ends in CRLF, and saving writes it with one more CRLF. So a log ending
// "ICHICSR ： \r\n" is saved ending "ICHICSR ： \r\n\r\n".
TEST_F(LogViewerTest, EachSaveRewritesTheLogWithOneMoreLineEnd) {
  const std::string log = "ICSR DTD\r\n未入力タグが確認されました。： <sender>\r\nICHICSR ： \r\n";
  WriteLog(log);
  app::F_LogText viewer(LogPath(), notifier_);
  Save(viewer);
  EXPECT_EQ(ReadLog(), log + "\r\n");
  Save(viewer);
  EXPECT_EQ(ReadLog(), log + "\r\n");  // the box is unchanged, so the log is too

  // Reopening reads the saved file, so the extra line end now shows as an empty line plus CRLF.
  // Saving adds one more, which gives the two trailing CRLFs.
  app::F_LogText reopened(LogPath(), notifier_);
  Save(reopened);
  EXPECT_EQ(ReadLog(), log + "\r\n\r\n");

  // With the box cleared, a save still writes its added line end, so the file becomes a lone CRLF.
  reopened.findChild<QPlainTextEdit*>("Text1")->clear();
  Save(reopened);
  EXPECT_EQ(ReadBytes(LogPath()), "\r\n");
  EXPECT_THAT(notifier_.Texts(), IsEmpty());
}

// A missing log gives two failures: a fixed notice first, then one naming the path. The box then
// shows the placeholder line instead of file text.
TEST_F(LogViewerTest, MissingLogIsReportedTwiceThenShownAsNotFound) {
  app::F_LogText viewer(LogPath(), notifier_);
  const auto failures = notifier_.Failures();
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_EQ(failures[0], "目的とするファイルが見つかりません！");
  EXPECT_THAT(failures[1], ::testing::HasSubstr("ICSR_log.txt"));
  EXPECT_EQ(viewer.Text(), "Not find file!\r\n");
}

// 0x81 opens a two-byte CP932 character, but CR follows it, so decoding fails on the second line.
// The single failure names the file and that line as "ICSR_log.txt:2".
TEST_F(LogViewerTest, UnreadableLogIsReportedOnceThenShownAsNotFound) {
  WriteBytes(LogPath(), "ok\r\n\x81\r\n");  // a lead byte without its second byte
  app::F_LogText viewer(LogPath(), notifier_);
  ASSERT_EQ(notifier_.Failures().size(), 1u);
  EXPECT_THAT(notifier_.Failures()[0], ::testing::HasSubstr("ICSR_log.txt:2"));
  EXPECT_EQ(viewer.Text(), "Not find file!\r\n");
}

// Command1 closes the dialog as Accepted and leaves the log file as it was.
TEST_F(LogViewerTest, CloseButtonEndsTheModalDisplay) {
  WriteLog("a\r\n");
  app::F_LogText viewer(LogPath(), notifier_);
  viewer.show();
  QTest::mouseClick(viewer.findChild<QPushButton*>("Command1"), Qt::LeftButton);
  EXPECT_FALSE(viewer.isVisible());
  EXPECT_EQ(viewer.result(), QDialog::Accepted);
  EXPECT_EQ(ReadLog(), "a\r\n");  // closing writes nothing
}

// The modal runner replaces the dialog's modal display, so the viewer's text can be captured
// without blocking. The log is placed in the program folder, which is where the button looks.
TEST_F(MainWindowTest, LogButtonShowsTheLogOfTheProgramFolder) {
  WriteBytes(program_.File("ICSR_log.txt"), "ICSR DTD\r\n");
  Open();
  std::string shown;
  window_->SetModalRunner([&](QDialog& dialog) {
    if (auto* viewer = qobject_cast<app::F_LogText*>(&dialog)) shown = viewer->Text();
  });
  Click("LogText");
  EXPECT_EQ(shown, "ICSR DTD\r\n");
}

}  // namespace
}  // namespace corvane::test

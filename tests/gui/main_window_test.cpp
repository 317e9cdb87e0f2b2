// The main window through its controls: start, settings, options, file choices, viewers.

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "app/app_start.h"
#include "app/f_about.h"
#include "app/frm_browser.h"
#include "gui_fixture.h"

namespace corvane::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Controls are looked up by object name. Each caption is compared exactly, including the leading
// spaces and the line break in the two Select buttons.
TEST_F(MainWindowTest, ShowsEveryControlUnderItsNameWithItsCaption) {
  Open();
  EXPECT_EQ(window_->windowTitle().toStdString(), "ICSR Main Menu");
  const std::pair<const char*, const char*> buttons[] = {
      {"reset", "リセット"},
      {"SelectFile", "  Select\nICSR File"},
      {"SelectFile2", "   Select\nJ項目 File"},
      {"SafetyReportImport", "ICSR症例取込"},
      {"LogText", "Logの表示"},
      {"GetCode", "コード情報取得"},
      {"fine", "終了"},
      {"OutPut_html", "別紙様式　出力"},
      {"Browser", "Font Size Change"},
      {"ICSR_Export", "ICSR症例出力"},
      {"AboutThis", "Corvaneについて"},
      {"Option1", "コード付与"},
      {"Option2", "コードなし"},
      {"Option3", "無変換出力"},
      {"Option4", "コード変換出力"},
      {"Option5", "印刷用出力"},
      {"Option6", "市販後症例報告"},
      {"Option7", "市販後研究報告"},
      {"Option8", "市販後外国措置"},
      {"Option9", "治験症例報告"},
      {"Option10", "治験研究報告"},
      {"Option11", "治験外国措置"},
  };
  for (const auto& [name, caption] : buttons) {
    if (auto* button = Find<QAbstractButton>(name)) {
      EXPECT_EQ(button->text().toStdString(), caption) << name;
    }
  }
  const std::pair<const char*, const char*> frames[] = {
      {"Frame1", "外部コード"}, {"Frame2", "出力コード形態"}, {"Frame3", "出力フォーマット"}};
  for (const auto& [name, caption] : frames) {
    if (auto* frame = Find<QGroupBox>(name)) {
      EXPECT_EQ(frame->title().toStdString(), caption);
    }
  }
  // Before anything is typed, the ID and Version boxes hold these defaults.
  EXPECT_EQ(BoxText("ID"), "JP-XXXXX-20031027");
  EXPECT_EQ(BoxText("Version"), "1");
}

// A key such as [DATA] takes its value either from the same line after a comma, where quotes may
// enclose a comma, or from the next line. Keys match only in upper case.
TEST_F(MainWindowTest, StartReadsTheSettingsOfTheProgramFolder) {
  struct Case {
    const char* what;
    std::string settings;
    std::string data_source;
    std::string work_dir;
  };
  // For example, "[DATA],\"/data/a,b.db\"" yields the data source /data/a,b.db, with the comma
  // kept inside the quotes. No [WORK] key leaves the work folder empty.
  const Case cases[] = {
      {"key and quoted value with a comma on one line", "[DATA],\"/data/a,b.db\"\r\n",
       "/data/a,b.db", ""},
      {"six lines", "[DATA]\r\n/d/x.db\r\n[CODE]\r\n/c/\r\n[WORK]\r\n/w/\r\n", "/d/x.db", "/w/"},
      {"lower-case keys set nothing", "[data]\r\n/d/x.db\r\n[work]\r\n/w/\r\n", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts a new window from its own settings, and the application folder is always
    // the program folder.
    auto& window = OpenWithSettings(c.settings);
    EXPECT_EQ(window.session().AppDir, program_.dir());
    EXPECT_EQ(window.session().DataSource, c.data_source);
    // The [WORK] value is shown in the TargetDir box.
    EXPECT_EQ(BoxText("TargetDir"), c.work_dir);
  }
  EXPECT_THAT(notifier_.Texts(), IsEmpty());
}

// Without Corvane.ini, StartSession returns no session and reports exactly one failure, which
// names the file.
TEST_F(MainWindowTest, MissingSettingsFileEndsTheStartWithAMessage) {
  std::filesystem::remove(program_.File("Corvane.ini"));
  EXPECT_FALSE(app::StartSession(program_.dir(), notifier_).has_value());
  ASSERT_EQ(notifier_.Failures().size(), 1u);
  EXPECT_THAT(notifier_.Failures()[0], HasSubstr("Corvane.ini"));
}

// Option6, Option5 and Option2 start checked, one in each of the three groups.
TEST_F(MainWindowTest, OptionButtonsWriteTheirDigits) {
  auto& window = Open();
  EXPECT_TRUE(Find<QRadioButton>("Option6")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>("Option5")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>("Option2")->isChecked());
  struct Case {
    const char* option;
    std::string Session::*field;
    const char* value;
  };
  const Case cases[] = {
      {"Option1", &Session::OutputPattern, "1"}, {"Option2", &Session::OutputPattern, "2"},
      {"Option3", &Session::OutPutType, "0"},    {"Option4", &Session::OutPutType, "1"},
      {"Option5", &Session::OutPutType, "2"},    {"Option7", &Session::OutPutFormat, "2"},
      {"Option8", &Session::OutPutFormat, "3"},  {"Option9", &Session::OutPutFormat, "4"},
      {"Option10", &Session::OutPutFormat, "5"}, {"Option11", &Session::OutPutFormat, "6"},
      {"Option6", &Session::OutPutFormat, "1"},
  };
  // Each click writes its digit into the session field of its group. Option6 comes last so the
  // format group ends back on its default, "1".
  for (const auto& c : cases) {
    Click(c.option);
    EXPECT_EQ(window.session().*c.field, c.value) << c.option;
  }
  // The groups are independent of each other.
  EXPECT_EQ(window.session().OutputPattern, "2");
  // Option5 was the last type clicked, and the format clicks after it leave OutPutType at "2".
  EXPECT_EQ(window.session().OutPutType, "2");
}

// The chooser returns the queued answers in order. The work folder becomes the chosen file's
// folder with a trailing slash, so "/first/a.sgm" gives "/first/".
TEST_F(MainWindowTest, WorkFolderFollowsTheIcsrFolderUnlessSetElsewhere) {
  auto& window = Open();
  chooser_.answers = {"/first/a.sgm", "/second/b.sgm"};
  Click("SelectFile");
  EXPECT_EQ(BoxText("TargetFile"), "/first/a.sgm");
  EXPECT_EQ(BoxText("TargetDir"), "/first/");
  EXPECT_EQ(window.session().MyDir, "/first/");
  Click("SelectFile");
  EXPECT_EQ(BoxText("TargetDir"), "/second/");
  // The first dialog opens in the program folder, the next in the last ICSR file's folder.
  ASSERT_EQ(chooser_.requests.size(), 2u);
  // The first request records the dialog's title, its starting folder and its file filter.
  EXPECT_EQ(chooser_.requests[0].title, "ICSR ファイルを選択");
  EXPECT_EQ(chooser_.requests[0].initial_dir, program_.dir());
  EXPECT_EQ(chooser_.requests[0].filter, "*.sgm");
  // The second dialog opens in the folder of the ICSR file chosen first.
  EXPECT_EQ(chooser_.requests[1].initial_dir, "/first/");
}

// A work folder that comes from the settings is kept over any chosen file's folder. Once the box
// is emptied, the next choice fills it again.
TEST_F(MainWindowTest, WorkFolderFromTheSettingsStaysUntilTheUserEmptiesIt) {
  OpenWithSettings(DefaultSettings("/from-settings/"));
  EXPECT_EQ(BoxText("TargetDir"), "/from-settings/");
  chooser_.answers = {"/first/a.sgm", "/second/b.sgm"};
  Click("SelectFile");
  EXPECT_EQ(BoxText("TargetDir"), "/from-settings/");
  SetBoxText("TargetDir", "");
  Click("SelectFile");
  EXPECT_EQ(BoxText("TargetDir"), "/second/");
}

// An empty answer stands for a cancelled dialog. Cancelling keeps the ICSR file, but it clears the
// J-item file from both its box and the session.
TEST_F(MainWindowTest, CancelledDialogsKeepTheIcsrFileAndClearTheJItemFile) {
  auto& window = Open();
  chooser_.answers = {"/first/a.sgm", "", "/j/items.sgm", ""};
  Click("SelectFile");
  Click("SelectFile");  // cancelled
  EXPECT_EQ(BoxText("TargetFile"), "/first/a.sgm");
  Click("SelectFile2");
  EXPECT_EQ(BoxText("TargetFile2"), "/j/items.sgm");
  EXPECT_EQ(window.session().TargetFile2, "/j/items.sgm");
  Click("SelectFile2");  // cancelled
  EXPECT_EQ(BoxText("TargetFile2"), "");
  EXPECT_EQ(window.session().TargetFile2, "");
  // The J-item file moves neither folder.
  EXPECT_EQ(window.session().MyDir, "/first/");
  EXPECT_EQ(BoxText("TargetDir"), "/first/");
  // requests[2] is the third dialog, the first J-item one, and it opens in the ICSR file's folder.
  EXPECT_EQ(chooser_.requests[2].title, "J項目ファイルを選択");
  EXPECT_EQ(chooser_.requests[2].initial_dir, "/first/");
  // The next dialog starts in the folder used last, the J-item file's.
  EXPECT_EQ(chooser_.requests[3].initial_dir, "/j/");
}

// Typing into the boxes updates the session directly, with no job started.
TEST_F(MainWindowTest, TypedBoxesReachTheJobs) {
  auto& window = Open();
  SetBoxText("TargetFile", "/typed/case.sgm");
  SetBoxText("ID", "JP-TYPED-1");
  SetBoxText("Version", "3");
  EXPECT_EQ(window.session().TargetFile, "/typed/case.sgm");
  EXPECT_EQ(window.session().ID, "JP-TYPED-1");
  EXPECT_EQ(window.session().Version, "3");
}

// The icon appears only some time after show, so the test polls for up to two seconds. It then
// compares the icon's sizes with ProgramIcon's.
TEST_F(MainWindowTest, TakesTheProgramIconOnceShown) {
  Open().show();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window_->windowIcon().isNull(); }, 2000));
  EXPECT_EQ(window_->windowIcon().availableSizes(), app::ProgramIcon().availableSizes());
}

// modal_windows_ lists the modal dialogs by object name, in the order they opened.
TEST_F(MainWindowTest, ViewerButtonsOpenTheirWindows) {
  Open();
  Click("LogText");
  Click("AboutThis");
  EXPECT_THAT(modal_windows_, ElementsAre("F_LogText", "F_About"));
  // Without a log the viewer says so before it opens.
  EXPECT_THAT(notifier_.Failures(), ::testing::Contains("目的とするファイルが見つかりません！"));

  // The browser is not modal, and each click opens another one. Both open Corvane.htm from the
  // program folder.
  Click("Browser");
  Click("Browser");
  const auto browsers = window_->findChildren<app::frmBrowser*>();
  ASSERT_EQ(browsers.size(), 2);
  for (auto* browser : browsers) {
    EXPECT_EQ(browser->StartingAddress.toStdString(), program_.dir() + "Corvane.htm");
    EXPECT_TRUE(browser->isVisible());
    EXPECT_FALSE(browser->isModal());
  }
}

// A QPointer becomes null if the browser is deleted when the window ends, so either a deleted or a
// hidden browser counts as closed.
TEST_F(MainWindowTest, FineClosesEveryWindow) {
  Open().show();
  Click("Browser");
  QPointer<app::frmBrowser> browser = window_->findChild<app::frmBrowser*>();
  ASSERT_NE(browser, nullptr);
  ASSERT_TRUE(browser->isVisible());
  Click("fine");
  EXPECT_FALSE(window_->isVisible());
  EXPECT_TRUE(browser.isNull() || !browser->isVisible());
}

// Uses no main-window fixture. The dialog must be centred on its screen to within 2 pixels of
// Manhattan distance, and OK closes it as Accepted.
TEST(AboutWindowTest, NamesTheProgramAndClosesWithOk) {
  app::F_About about;
  about.show();
  EXPECT_EQ(about.windowTitle().toStdString(), "Corvaneについて");
  const auto text = about.findChild<QLabel*>("About")->text().toStdString();
  EXPECT_TRUE(text.starts_with("Corvane Ver.2.00\n\n")) << text;
  EXPECT_FALSE(about.findChild<QLabel*>("Image1")->pixmap().isNull());
  const auto screen = about.screen()->geometry().center();
  EXPECT_LE((about.frameGeometry().center() - screen).manhattanLength(), 2);
  QTest::mouseClick(about.findChild<QPushButton*>("OK"), Qt::LeftButton);
  EXPECT_FALSE(about.isVisible());
  EXPECT_EQ(about.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace corvane::test

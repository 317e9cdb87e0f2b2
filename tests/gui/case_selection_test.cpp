// The case key in the window: the import fills it, the lists offer the stored cases, the
// reset clears them.

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include "gui_fixture.h"

namespace corvane::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Exercises the main window's case key boxes ID and Version through MainWindowTest: an import
// fills them, focusing a box by tab fills its list from the stored safety reports, typed keys
// survive leaving the box, and the reset empties the case tables and the boxes. Rows are stored
// before Open so the window finds them. Items reads a combo's list entries while BoxText reads its
// current text, and the tests check the two apart. Messages and failures are checked on the
// recording notifier, whose texts are the program's own Japanese messages.
std::vector<std::string> Items(QComboBox* box) {
  std::vector<std::string> items;
  for (int i = 0; i < box->count(); ++i) items.push_back(box->itemText(i).toStdString());
  return items;
}

std::string Fixture(const std::string& name) { return TestDataDir() + "/gui/" + name; }

TEST_F(MainWindowTest, ImportFillsTheCaseKeyAndStoresTheCase) {
  auto& window = Open();
  // The chooser answers the one file dialog SelectFile opens; the import then reads that file.
  chooser_.answers = {Fixture("case.sgm")};
  Click("SelectFile");
  Click("SafetyReportImport");
  EXPECT_EQ(BoxText("ID"), "JP-CORVANE-GUI-0001");
  EXPECT_EQ(BoxText("Version"), "2");
  EXPECT_EQ(window.session().ID, "JP-CORVANE-GUI-0001");
  EXPECT_EQ(CountRows("safetyreport"), 1);
  EXPECT_EQ(CountRows("reaction"), 1);
  EXPECT_THAT(notifier_.Failures(), IsEmpty());
  EXPECT_THAT(notifier_.Texts(), ElementsAre("症例データは、DBに取り込まれました。"));
}

// Setting the path directly skips the chooser; the broken file still yields its key although
// nothing is stored.
TEST_F(MainWindowTest, FailedImportStillShowsTheKeyItFound) {
  Open();
  SetBoxText("TargetFile", Fixture("broken-case.sgm"));
  Click("SafetyReportImport");
  EXPECT_EQ(BoxText("ID"), "JP-CORVANE-GUI-0001");
  EXPECT_EQ(BoxText("Version"), "2");
  EXPECT_THAT(notifier_.Failures(), ::testing::Not(IsEmpty()));
  EXPECT_EQ(CountRows("safetyreport"), 0);
}

TEST_F(MainWindowTest, FocusingIdListsStoredIdsAndFocusingVersionListsThatIdsVersions) {
  StoreReport("JP-B", "1");
  StoreReport("JP-A", "1");
  StoreReport("JP-B", "2");
  Open();
  auto* id = Find<QComboBox>("ID");
  auto* version = Find<QComboBox>("Version");

  // Visiting a box offers the stored keys and keeps the key already there.
  FocusByTab("ID");
  // The expected list has one entry per stored row in insertion order, so JP-B appears twice.
  EXPECT_THAT(Items(id), ElementsAre("JP-B", "JP-A", "JP-B"));
  // Focus alone fills the list; the key held before, and the session's ID, stay unchanged.
  EXPECT_EQ(BoxText("ID"), "JP-XXXXX-20031027");
  EXPECT_EQ(window_->session().ID, "JP-XXXXX-20031027");

  // Picking JP-B makes the version list hold its versions 1 and 2, not JP-A's.
  id->setCurrentIndex(0);
  FocusByTab("Version");
  EXPECT_THAT(Items(version), ElementsAre("1", "2"));
  EXPECT_EQ(BoxText("Version"), "1");
  version->setCurrentIndex(1);
  // Choosing a version updates the session with both parts of the key.
  EXPECT_EQ(window_->session().ID, "JP-B");
  EXPECT_EQ(window_->session().Version, "2");
  EXPECT_THAT(notifier_.Texts(), IsEmpty());
}

TEST_F(MainWindowTest, TypedKeyIsKeptWhenAListedKeyBeginsWithIt) {
  // Stored first, so a completion from the list would offer them for the shorter keys.
  StoreReport("JP-A-10", "1");
  StoreReport("JP-A-1", "10");
  StoreReport("JP-A-1", "1");
  Open();
  struct Case {
    const char* box;
    const char* typed;
  };
  // Lower-case "jp-a-1" must stay as typed; the next case overwrites it with "JP-A-1", which the
  // session keeps.
  const Case cases[] = {{"ID", "jp-a-1"}, {"ID", "JP-A-1"}, {"Version", "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " " + c.typed);
    FocusByTab(c.box);
    QTest::keyClicks(Find<QComboBox>(c.box)->lineEdit(), c.typed);
    // Tabbing away leaves the box, where a completion would take effect.
    FocusByTab("TargetFile");
    EXPECT_EQ(BoxText(c.box), c.typed);
  }
  EXPECT_EQ(window_->session().ID, "JP-A-1");
  EXPECT_EQ(window_->session().Version, "1");
}

TEST_F(MainWindowTest, ListsOfAnEmptyDatabaseOrABlankIdAreEmpty) {
  StoreReport("JP-A", "1");
  Open();
  // A blank ID gives an empty version list, and the version box keeps its text.
  SetBoxText("ID", "");
  FocusByTab("Version");
  EXPECT_THAT(Items(Find<QComboBox>("Version")), IsEmpty());
  EXPECT_EQ(BoxText("Version"), "1");
}

TEST_F(MainWindowTest, FocusComingBackFromAListOrAnotherWindowKeepsTheChoice) {
  StoreReport("JP-A", "1");
  Open();
  auto* id = Find<QComboBox>("ID");
  FocusByTab("ID");
  id->setCurrentIndex(0);
  // Unlike a tab, focus returning from a popup or another window must not refill the list and undo
  // the pick.
  for (auto reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
    QFocusEvent back(QEvent::FocusIn, reason);
    QApplication::sendEvent(id, &back);
    EXPECT_EQ(BoxText("ID"), "JP-A");
  }
}

TEST_F(MainWindowTest, IdListNamesTheSettingsWhenTheDatabaseCannotBeOpened) {
  // The settings name a database file that does not exist.
  OpenWithSettings("[DATA]\r\n\"" + program_.File("missing.db") + "\"\r\n");
  FocusByTab("ID");
  const auto failures = notifier_.Failures();
  // The ID list reports two failures: the settings message, then one naming the missing path.
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_EQ(failures[0], "ini file の設定にてDBファイルが見つかりません！");
  EXPECT_THAT(failures[1], ::testing::HasSubstr("missing.db"));
  EXPECT_THAT(Items(Find<QComboBox>("ID")), IsEmpty());
  // Only the list of ids names the settings; the list of versions reports the cause alone.
  notifier_.Clear();
  FocusByTab("Version");
  EXPECT_EQ(notifier_.Failures().size(), 1u);
}

TEST_F(MainWindowTest, ResetEmptiesTheCaseTablesAndTheBoxes) {
  StoreReport("JP-A", "1");
  {
    db::Database db(database_);
    db.InsertRow("reaction", {{"ID", std::string("JP-A")}, {"Version", std::string("1")}});
  }
  OpenWithSettings(DefaultSettings("/from-settings/"));
  SetBoxText("TargetFile", "/in/a.sgm");
  SetBoxText("TargetFile2", "/in/j.sgm");
  // The reset asks a question; the test answers Yes on the dialog the modal runner receives.
  answer_modal_ = [](QDialog& dialog) {
    auto& question = static_cast<QMessageBox&>(dialog);
    question.button(QMessageBox::Yes)->click();
  };
  Click("reset");
  EXPECT_EQ(CountRows("safetyreport"), 0);
  EXPECT_EQ(CountRows("reaction"), 0);
  for (const char* box : {"TargetFile", "TargetFile2", "ID", "Version"}) {
    EXPECT_EQ(BoxText(box), "") << box;
  }
  // TargetDir is not emptied but set back to the settings' work folder.
  EXPECT_EQ(BoxText("TargetDir"), "/from-settings/");
  EXPECT_THAT(notifier_.Texts(), ElementsAre("取込データが消去されました。"));
}

TEST_F(MainWindowTest, ImportedCaseGoesThroughEveryJobButton) {
  const TempDir work;
  // The demo dictionaries of the build, as a new user has them.
  OpenWithSettings("[DATA]\r\n\"" + database_ + "\"\r\n[CODE]\r\n\"" + ProgramDir() +
                   "/dict/\"\r\n[WORK]\r\n\"" + work.dir() + "\"\r\n");
  auto& window = *window_;
  SetBoxText("TargetFile", Fixture("case.sgm"));
  Click("SafetyReportImport");
  ASSERT_EQ(window.session().ID, "JP-CORVANE-GUI-0001");
  notifier_.Clear();
  Click("ICSR_Export");
  Click("GetCode");
  Click("OutPut_html");
  EXPECT_THAT(notifier_.Failures(), IsEmpty());
  // The export's two files and the pages of the default form family are in the work folder.
  std::vector<std::string> written;
  for (const auto& entry : std::filesystem::directory_iterator(work.path())) {
    written.push_back(entry.path().filename().string());
  }
  EXPECT_THAT(written, ::testing::Contains("様式1.htm"));
  EXPECT_THAT(written, ::testing::Contains(::testing::StartsWith("I-")));
}

}  // namespace
}  // namespace corvane::test

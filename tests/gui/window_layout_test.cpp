// How the main window holds together for daily work: labels beside their fields at any size,
// the order of the tab key, placement on small screens and the places it remembers.

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "app/frm_browser.h"
#include "app/window_place.h"
#include "gui_fixture.h"

namespace corvane::test {
namespace {

using ::testing::ElementsAreArray;

// Labels are to stay this close to their fields, in pixels.
constexpr int kMostGap = 16;
constexpr int kMostMisalignment = 6;

QLabel* LabelWithText(QWidget& window, const char* text) {
  for (auto* label : window.findChildren<QLabel*>()) {
    if (label->text() == QString::fromUtf8(text)) return label;
  }
  ADD_FAILURE() << "no label " << text;
  return nullptr;
}

QRect InWindow(const QWidget& window, const QWidget& widget) {
  return {widget.mapTo(&window, QPoint(0, 0)), widget.size()};
}

class WindowLayoutTest : public MainWindowTest {
 protected:
  void ShowAt(const QSize& size) {
    Open().show();
    window_->resize(size);
    window_->layout()->activate();
    QApplication::processEvents();
  }

  // Each label is left of its field, a short gap away, on the same line.
  void ExpectLabelsBesideTheirFields() {
    const std::pair<const char*, const char*> pairs[] = {
        {"ICSR DTD File", "TargetFile"},     {"J DTD File", "TargetFile2"},
        {"作業ﾃﾞｨﾚｸﾄﾘ", "TargetDir"},        {"Safty Report ID", "ID"},
        {"Safty Report Version", "Version"},
    };
    for (const auto& [text, field_name] : pairs) {
      auto* label = LabelWithText(*window_, text);
      auto* field = Find<QWidget>(field_name);
      if (label == nullptr || field == nullptr) continue;
      const auto label_box = InWindow(*window_, *label);
      const auto field_box = InWindow(*window_, *field);
      const int gap = field_box.left() - label_box.right();
      EXPECT_GE(gap, 0) << text;
      EXPECT_LE(gap, kMostGap) << text;
      EXPECT_LE(std::abs(label_box.center().y() - field_box.center().y()), kMostMisalignment)
          << text;
    }
  }
};

TEST_F(WindowLayoutTest, LabelsStayBesideTheirFieldsFromTheLeastSizeToTwiceTheFirst) {
  Open();
  const QSize least = window_->minimumSizeHint();
  const QSize first = window_->size();
  for (const QSize& size : {least, first * 2}) {
    SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
    ShowAt(size);
    ExpectLabelsBesideTheirFields();
  }
}

TEST_F(WindowLayoutTest, GrowingWidensTheTextBoxesAndLeavesTheButtonsAsTheyAre) {
  Open();
  ShowAt(window_->size());
  std::map<std::string, int> widths;
  for (auto* widget : window_->findChildren<QWidget*>()) {
    widths[widget->objectName().toStdString()] = widget->width();
  }
  ShowAt(window_->size() * 2);
  for (const char* box : {"TargetFile", "TargetFile2", "TargetDir", "ID"}) {
    EXPECT_GT(Find<QWidget>(box)->width(), widths[box] * 3 / 2) << box;
  }
  for (auto* button : window_->findChildren<QPushButton*>()) {
    const auto name = button->objectName().toStdString();
    EXPECT_EQ(button->width(), widths[name]) << name;
  }
}

TEST_F(WindowLayoutTest, LeastSizeFitsAHalvedSmallScreen) {
  // A 1600x1000 screen at twice the scale leaves 800x500 points, less a title bar.
  const auto least = Open().minimumSizeHint();
  EXPECT_LE(least.width(), 780);
  EXPECT_LE(least.height(), 460);
}

TEST_F(WindowLayoutTest, TabKeyFollowsTheWorkAndEndsOnTheReset) {
  Open().show();
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  // The work starts in the ICSR file box, never on a button.
  ASSERT_EQ(QApplication::focusWidget(), Find<QWidget>("TargetFile"));
  std::vector<std::string> visited;
  for (int i = 0; i < 40; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    const auto name = QApplication::focusWidget()->objectName().toStdString();
    if (name == "TargetFile") break;
    visited.push_back(name);
  }
  // The tab key stops once in each group of option buttons; the arrow keys move within it.
  const char* const expected[] = {"SelectFile",  "TargetFile2", "SelectFile2", "SafetyReportImport",
                                  "LogText",     "Option1",     "GetCode",     "TargetDir",
                                  "ID",          "Version",     "Option3",     "Option6",
                                  "OutPut_html", "chkR3",       "ICSR_Export", "Browser",     "AboutThis",
                                  "fine",        "reset"};
  EXPECT_THAT(visited, ElementsAreArray(expected));
}

TEST_F(WindowLayoutTest, EnterInTheFileBoxesStartsNoJob) {
  Open().show();
  for (const char* box : {"TargetFile", "TargetFile2", "TargetDir"}) {
    SetBoxText(box, TestDataDir() + "/gui/case.sgm");
    QTest::keyClick(Find<QLineEdit>(box), Qt::Key_Return);
  }
  EXPECT_THAT(notifier_.Texts(), ::testing::IsEmpty());
  EXPECT_EQ(CountRows("safetyreport"), 0);
}

TEST_F(WindowLayoutTest, ShortcutKeysPressTheJobButtons) {
  Open().show();
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  // A shortcut presses its button visibly, so the click comes a moment later.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !modal_windows_.empty(); }, 2000));
  EXPECT_THAT(modal_windows_, ElementsAreArray({"F_LogText"}));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return window_->findChildren<app::frmBrowser*>().size() == 1; }, 2000));
  // Every job button says what it does in Japanese, with its key when it has one.
  for (const char* name : {"SafetyReportImport", "GetCode", "OutPut_html", "ICSR_Export"}) {
    auto* button = Find<QAbstractButton>(name);
    EXPECT_FALSE(button->shortcut().isEmpty()) << name;
    EXPECT_TRUE(button->toolTip().contains("症例")) << name;
    EXPECT_TRUE(button->toolTip().contains(button->shortcut().toString(QKeySequence::NativeText)))
        << name;
  }
}

TEST(PlaceWithinTest, KeepsTheWindowInsideTheUsableArea) {
  const QRect area(0, 0, 800, 500);
  const QMargins frame(4, 30, 4, 4);
  const QSize least(600, 400);
  struct Case {
    const char* what;
    QRect wanted;
    QRect placed;
  };
  const Case cases[] = {
      {"fits: unchanged", {67, 67, 700, 420}, {67, 67, 700, 420}},
      {"past the bottom right: moved in", {300, 200, 700, 420}, {96, 76, 700, 420}},
      {"left of and above the screen: moved in", {-900, -50, 700, 420}, {4, 30, 700, 420}},
      {"larger than the area: cut to it", {67, 67, 1440, 918}, {4, 30, 792, 466}},
      {"smaller than its least size: widened", {10, 40, 100, 100}, {10, 40, 600, 400}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(app::PlaceWithin(c.wanted, least, area, frame), c.placed) << c.what;
  }
  // A least size larger than the area wins, from the top left corner.
  EXPECT_EQ(app::PlaceWithin({67, 67, 900, 600}, {900, 600}, area, frame), QRect(4, 30, 900, 600));
}

TEST_F(WindowLayoutTest, WindowsComeBackWhereTheyWereLeftAndOnScreen) {
  const QRect screen = QApplication::primaryScreen()->availableGeometry();
  Open().show();
  const QRect left_at(screen.x() + 40, screen.y() + 50, window_->width(), window_->height());
  window_->setGeometry(left_at);
  window_->close();
  Open();
  EXPECT_EQ(window_->geometry(), left_at);

  // A place on a screen that is gone: brought back onto this one.
  window_->setGeometry(screen.right() + 2000, screen.bottom() + 2000, 700, 450);
  window_->close();
  Open();
  EXPECT_TRUE(screen.contains(window_->geometry())) << "off the screen";

  // The browser closes itself away.
  auto* browser = new app::frmBrowser;
  browser->setGeometry(-3000, 100, 640, 480);
  browser->close();
  const auto reopened = std::make_unique<app::frmBrowser>();
  EXPECT_TRUE(screen.contains(reopened->geometry())) << "browser off the screen";
  EXPECT_EQ(reopened->size(), QSize(640, 480));
}

TEST_F(WindowLayoutTest, FileDialogsStartInTheFolderUsedLastAlsoInTheNextRun) {
  Open();
  chooser_.answers = {"/cases/2024/a.sgm"};
  Click("SelectFile");
  window_->close();
  Open();
  Click("SelectFile2");
  ASSERT_EQ(chooser_.requests.size(), 2u);
  EXPECT_EQ(chooser_.requests[1].initial_dir, "/cases/2024/");
}

}  // namespace
}  // namespace corvane::test

// The browser window on local pages: the address history, navigation and the caption.

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include "app/frm_browser.h"
#include "gui_fixture.h"

namespace corvane::test {
namespace {

// Drives the browser window over two local pages written to a temporary folder, a.htm linking to
// b.htm, and checks its address list, the navigations it starts and its caption. Open makes the
// window and attaches both spies before show, so the first navigation and load are counted. The
// load spy counts cumulatively, so each WaitForLoads call passes the running total, not one. The
// spies are declared after browser_ and so are destroyed before the window they watch. Each wait
// for a load or the timer gives up after 30 seconds.
constexpr int kLoadTimeoutMs = 30000;
// Twenty-six dashes; the tests expect this entry at positions 0 and 3 of the preset list and right
// after the visited pages.
const std::string kSeparator(26, '-');

class BrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The link's id "next" is what the link-following test clicks by script.
    page_a_ = WritePage("a.htm", "Page A", "<A id=\"next\" HREF=\"b.htm\">B</A>");
    page_b_ = WritePage("b.htm", "Page B", "");
  }

  std::string WritePage(const std::string& name, const std::string& title,
                        const std::string& body) {
    WriteBytes(pages_.File(name),
               "<HTML><HEAD><TITLE>" + title + "</TITLE></HEAD><BODY>" + body + "</BODY></HTML>");
    return pages_.File(name);
  }

  // Opens a browser window as the main window does.
  app::frmBrowser& Open(const std::string& start) {
    browser_ = std::make_unique<app::frmBrowser>();
    browser_->StartingAddress = QString::fromStdString(start);
    navigations_ =
        std::make_unique<QSignalSpy>(browser_.get(), &app::frmBrowser::NavigationStarted);
    loads_ = std::make_unique<QSignalSpy>(browser_->view(), &QWebEngineView::loadFinished);
    browser_->show();
    return *browser_;
  }

  void WaitForLoads(int count) {
    // The count is a total since Open: the third load of a test passes 3, not 1.
    ASSERT_TRUE(QTest::qWaitFor([&] { return loads_->count() >= count; }, kLoadTimeoutMs))
        << "page did not load";
    // Let any navigation that the list update might start come through.
    QTest::qWait(50);
  }

  QComboBox* Address() { return browser_->findChild<QComboBox*>("cboAddress"); }
  QTimer* Timer() { return browser_->findChild<QTimer*>("timTimer"); }

  void TypeAddress(const std::string& address) {
    auto* edit = Address()->lineEdit();
    // Selecting all first makes the typed keys replace the whole address, and Return submits it as
    // a user would.
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromStdString(address));
    QTest::keyClick(edit, Qt::Key_Return);
  }

  std::vector<std::string> List() {
    std::vector<std::string> items;
    for (const auto& item : browser_->Addresses()) items.push_back(item.toStdString());
    return items;
  }

  TempDir pages_;
  std::string page_a_;
  std::string page_b_;
  std::unique_ptr<app::frmBrowser> browser_;
  std::unique_ptr<QSignalSpy> navigations_;
  std::unique_ptr<QSignalSpy> loads_;
};

TEST_F(BrowserTest, WithoutStartingAddressItShowsThePresetsAndGoesNowhere) {
  auto& browser = Open("");
  QTest::qWait(50);
  // With no starting address the box shows its preset text and the list holds only the seven
  // presets.
  EXPECT_EQ(Address()->currentText().toStdString(), "Combo1");
  const auto list = List();
  ASSERT_EQ(list.size(), 7u);
  EXPECT_EQ(list[0], kSeparator);
  EXPECT_EQ(list[3], kSeparator);
  // No navigation and no running timer show that an empty start opens nothing.
  EXPECT_EQ(navigations_->count(), 0);
  EXPECT_FALSE(Timer()->isActive());
  browser.resize(1, 1);  // the smallest size lays out without trouble
}

TEST_F(BrowserTest, HistoryKeepsEachVisitedPageOnceAtTheTop) {
  Open(page_a_);
  WaitForLoads(1);
  // The start page was added to the list and moves to its top when it has loaded.
  const auto started = List();
  EXPECT_EQ(started.front(), page_a_);
  // The start page appears once; it is not listed both as typed and as loaded.
  EXPECT_EQ(std::count(started.begin(), started.end(), page_a_), 1);
  EXPECT_EQ(browser_->windowTitle().toStdString(), "Page A");

  TypeAddress(page_b_);
  WaitForLoads(2);
  EXPECT_EQ(List()[0], page_b_);
  // Each newly loaded page goes to the top, pushing the earlier one down.
  EXPECT_EQ(List()[1], page_a_);

  // Picking the older page from the list navigates once; the list update that follows does
  // not navigate again.
  Address()->setCurrentIndex(1);
  // setCurrentIndex does not emit activated, which Qt sends only for a user's pick, so the test
  // emits it itself.
  emit Address()->activated(1);
  WaitForLoads(3);
  // Start, typed address and pick make three; a fourth would mean the list update navigated again.
  EXPECT_EQ(navigations_->count(), 3);
  const auto list = List();
  // Seven presets plus the two visited pages make nine, with page A moved back above page B.
  ASSERT_EQ(list.size(), 9u);
  EXPECT_EQ(list[0], page_a_);
  EXPECT_EQ(list[1], page_b_);
  EXPECT_EQ(list[2], kSeparator);
  EXPECT_EQ(Address()->currentText().toStdString(), page_a_);
}

TEST_F(BrowserTest, TypedAddressIsOpenedAsTypedWhenAListedOneBeginsWithIt) {
  // "a.html" begins with "a.htm", so a list completion would turn the typed page_a_ into this
  // longer address.
  const auto longer = WritePage("a.html", "Page A long", "");
  Open(longer);
  WaitForLoads(1);
  TypeAddress(page_a_);
  WaitForLoads(2);
  ASSERT_EQ(navigations_->count(), 2);
  // The second navigation's argument is checked to be exactly the typed text.
  EXPECT_EQ(navigations_->at(1).at(0).toString().toStdString(), page_a_);
  EXPECT_EQ(browser_->windowTitle().toStdString(), "Page A");
}

TEST_F(BrowserTest, CaptionSaysBusyWhileTheWindowLoadsAndThenThePageTitle) {
  std::vector<std::string> captions;
  Open("");
  // Repeated titles are collapsed, so the list records only changes of caption.
  QObject::connect(browser_.get(), &QWidget::windowTitleChanged, [&](const QString& title) {
    if (captions.empty() || captions.back() != title.toStdString()) {
      captions.push_back(title.toStdString());
    }
  });
  TypeAddress(page_a_);
  // The timer runs as soon as the typed navigation starts, before the page has loaded.
  EXPECT_TRUE(Timer()->isActive());
  WaitForLoads(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Timer()->isActive(); }, kLoadTimeoutMs));
  EXPECT_THAT(captions, ::testing::ElementsAre("作業中...", "Page A"));
}

TEST_F(BrowserTest, FollowingALinkLeavesTheTimerOffAndStillRecordsThePage) {
  Open(page_a_);
  WaitForLoads(1);
  // Waiting for the timer to stop first lets the flag below reflect only the link's load.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Timer()->isActive(); }, kLoadTimeoutMs));
  QSignalSpy started(browser_->view(), &QWebEngineView::loadStarted);
  bool timer_ran_during_load = false;
  QObject::connect(browser_->view(), &QWebEngineView::loadStarted,
                   [&] { timer_ran_during_load = Timer()->isActive(); });
  browser_->view()->page()->runJavaScript("document.getElementById('next').click();");
  WaitForLoads(2);
  EXPECT_EQ(started.count(), 1);
  EXPECT_FALSE(timer_ran_during_load);
  EXPECT_FALSE(Timer()->isActive());
  // A link followed inside the page is not started by the window, yet the list still moves page B
  // to the top.
  EXPECT_EQ(navigations_->count(), 1);  // the window started only the first page
  EXPECT_EQ(browser_->windowTitle().toStdString(), "Page B");
  EXPECT_EQ(List().front(), page_b_);
}

}  // namespace
}  // namespace corvane::test

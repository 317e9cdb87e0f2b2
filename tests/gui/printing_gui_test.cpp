// Printing from the window: the report option that adds the PDFs, and the browser window's
// print, save-as-PDF and Japanese context menu.

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>
#include <filesystem>

#include "app/browser_printing.h"
#include "app/frm_browser.h"
#include "gui_fixture.h"

namespace corvane::test {
namespace {

// Time allowed for the browser engine to finish loading a page.
constexpr int kLoadTimeoutMs = 30000;

// Checks for a PDF by the header its file must begin with.
bool IsPdf(const std::string& path) { return ReadBytes(path).starts_with("%PDF-"); }

// Option7 writes the two pages 様式3 and 様式4. The PDF box starts unchecked, so the first run writes
// only HTML. After it is checked, each page gets a PDF of the same name.
TEST_F(MainWindowTest, PdfOptionIsOffByDefaultAndAddsAPdfBesideEachPage) {
  const std::string work_dir = program_.dir() + "work/";
  std::filesystem::create_directories(work_dir);
  OpenWithSettings(DefaultSettings(work_dir));
  StoreReport("JP-T-1", "1");
  SetBoxText("ID", "JP-T-1");
  SetBoxText("Version", "1");
  Click("Option7");  // research report: two pages
  auto* pdf = Find<QCheckBox>("chkPdf");
  ASSERT_NE(pdf, nullptr);
  EXPECT_EQ(pdf->text().toStdString(), "PDFも出力");
  EXPECT_FALSE(pdf->isChecked());

  Click("OutPut_html");
  EXPECT_TRUE(std::filesystem::exists(work_dir + "様式3.htm"));
  EXPECT_FALSE(std::filesystem::exists(work_dir + "様式3.pdf"));

  pdf->setChecked(true);
  Click("OutPut_html");
  // On failure, prints the recorded failures, so the cause shows in the test output.
  EXPECT_TRUE(notifier_.Failures().empty()) << testing::PrintToString(notifier_.Failures());
  EXPECT_TRUE(IsPdf(work_dir + "様式3.pdf"));
  EXPECT_TRUE(IsPdf(work_dir + "様式4.pdf"));
}

// The engine prints on the window's thread while the job waits on its own; a PDF that cannot
// be written fails the job with its cause and no word of success.
TEST_F(MainWindowTest, PdfThatCannotBeWrittenFailsTheReportWithItsCause) {
  const std::string work_dir = program_.dir() + "work/";
  // A folder named 様式4.pdf takes that path, so the second page's PDF cannot be written as a file.
  std::filesystem::create_directories(work_dir + "様式4.pdf");
  OpenWithSettings(DefaultSettings(work_dir));
  StoreReport("JP-T-1", "1");
  SetBoxText("ID", "JP-T-1");
  SetBoxText("Version", "1");
  Click("Option7");
  Find<QCheckBox>("chkPdf")->setChecked(true);
  Click("OutPut_html");
  EXPECT_THAT(notifier_.Failures(), testing::Contains(testing::HasSubstr("様式4.pdf")));
  // Texts holds every message and Failures only the failures, so equal lists mean there was no
  // success message.
  EXPECT_EQ(notifier_.Texts(), notifier_.Failures()) << "no word of success";
  // 様式3.pdf is not present after the job fails, even though its page comes first.
  EXPECT_FALSE(std::filesystem::exists(work_dir + "様式3.pdf"));
}

// Each test builds its own browser window over a fresh page folder. browser_ owns the window,
// which lives until the fixture is destroyed.
class BrowserPrintingTest : public ::testing::Test {
 protected:
  // Opens a browser window on a page named like a case sheet, which prints landscape.
  app::frmBrowser& Open() {
    // The page is named like a case sheet, which is what makes it print in landscape. It holds a
    // table with a grey header row.
    WriteBytes(pages_.File("様式2-1.htm"),
               "<HTML><HEAD><TITLE>Sheet</TITLE></HEAD><BODY><TABLE><TR BGCOLOR='D3D3D3'>"
               "<TD>head</TD></TR><TR><TD>row</TD></TR></TABLE></BODY></HTML>");
    browser_ = std::make_unique<app::frmBrowser>();
    browser_->StartingAddress = QString::fromStdString(pages_.File("様式2-1.htm"));
    // The spy is attached before show so that it catches the load finishing during show.
    QSignalSpy loads(browser_->view(), &QWebEngineView::loadFinished);
    browser_->show();
    // EXPECT is used here, not ASSERT, because gtest's ASSERT macros can only be used in functions
    // that return void.
    EXPECT_TRUE(QTest::qWaitFor([&] { return loads.count() > 0; }, kLoadTimeoutMs));
    return *browser_;
  }

  TempDir pages_;
  std::unique_ptr<app::frmBrowser> browser_;
};

// The view asks for a custom menu, and BuildContextMenu builds it with Japanese captions in this
// order, skipping separators. The print action uses the platform's standard Print shortcut.
TEST_F(BrowserPrintingTest, ContextMenuIsTheWindowsOwnInJapanese) {
  auto& browser = Open();
  EXPECT_EQ(browser.view()->contextMenuPolicy(), Qt::CustomContextMenu);
  QStringList captions;
  for (auto* action : browser.BuildContextMenu()->actions()) {
    if (!action->isSeparator()) captions << action->text();
  }
  EXPECT_EQ(captions, QStringList({"戻る(&B)", "進む(&F)", "再読み込み(&R)", "コピー(&C)",
                                   "印刷(&P)...", "PDFとして保存(&S)..."}));
  auto* print = browser.findChild<QAction*>("actPrint");
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->shortcut(), QKeySequence(QKeySequence::Print));
}

// The preview runner stands in for showing the preview dialog, so the printer's page layout can be
// read. A sheet page gives A4 in landscape.
TEST_F(BrowserPrintingTest, PrintOpensThePreviewOnA4InTheSheetsOrientation) {
  auto& browser = Open();
  QPageLayout layout;
  bool previewed = false;
  browser.printing().SetPreviewRunner([&](QPrintPreviewDialog& dialog) {
    previewed = true;
    layout = dialog.printer()->pageLayout();
  });
  browser.findChild<QAction*>("actPrint")->trigger();
  ASSERT_TRUE(previewed);
  EXPECT_EQ(layout.pageSize().id(), QPageSize::A4);
  EXPECT_EQ(layout.orientation(), QPageLayout::Landscape);
}

// Prints to a PDF-format printer writing to a file. PrintTo reports success, and it leaves the
// printer in the sheet's landscape orientation.
TEST_F(BrowserPrintingTest, PrintingOnAPrinterGivesItThePage) {
  auto& browser = Open();
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pages_.File("printed.pdf")));
  ASSERT_TRUE(browser.printing().PrintTo(printer));
  EXPECT_TRUE(IsPdf(pages_.File("printed.pdf")));
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
}

// The path asker is offered the page's own name with .pdf, in the page's folder. The PDF is
// written to the path it returns.
TEST_F(BrowserPrintingTest, SaveAsPdfOffersThePagesNameAndWritesThere) {
  auto& browser = Open();
  QString offered;
  const auto chosen = QString::fromStdString(pages_.File("chosen.pdf"));
  browser.printing().SetPathAsker([&](const QString& suggested) {
    offered = suggested;
    return chosen;
  });
  browser.findChild<QAction*>("actSavePdf")->trigger();
  EXPECT_EQ(offered.toStdString(), pages_.File("様式2-1.pdf"));
  EXPECT_TRUE(IsPdf(chosen.toStdString()));
}

// WritePdf returns a cause, which is empty on success. A folder standing at the target path gives
// a non-empty cause, and the folder is left in place.
TEST_F(BrowserPrintingTest, SaveAsPdfIntoAFolderThatCannotHoldItSaysWhy) {
  auto& browser = Open();
  std::filesystem::create_directories(pages_.File("taken.pdf"));
  const auto cause = browser.printing().WritePdf(QString::fromStdString(pages_.File("taken.pdf")));
  EXPECT_FALSE(cause.isEmpty());
  EXPECT_TRUE(std::filesystem::is_directory(pages_.File("taken.pdf")));
}

}  // namespace
}  // namespace corvane::test
